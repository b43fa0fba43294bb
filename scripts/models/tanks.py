"""Tracked enemies: the medium tank (rounded cast turret, open road wheels) and the heavy tank
(angular welded turret with a bustle, side skirts). Sizes follow the box stand-ins: 3.3 x 2.4 x
6.5 m scaled by 1.25 for the heavy one."""
import math

from mathutils import Matrix

from common import rot


def medium(m):
    tank(m, 1.0, "Olive", 3.6, heavy=False)


def heavy(m):
    tank(m, 1.25, "DarkOlive", 4.8, heavy=True)


def track(m, p, name, cx, s, length, height, wheels, skirt, paint):
    """A belt outline across the track's width with road wheels, sprocket and idler outside.
    On an intact tank every wheel of the track is a node of its own under the track, named
    TrackWheel_<side><n> with its pivot on its axle, so the game can turn it as the tank drives."""
    lod = m.lod
    half, h = length / 2, height
    outline = [(-half, 0.55 * h), (-half + 0.4 * h, 0), (half - 0.4 * h, 0), (half, 0.6 * h),
               (half - 0.22 * h, 0.86 * h), (-half + 0.22 * h, 0.86 * h)]
    w = 0.3 * s
    p.prism(outline, "x", cx - w, cx + w, "Rubber")
    if lod == 2:
        return
    side = 1 if cx > 0 else -1
    segs = 12 if lod == 0 else 7
    r = 0.3 * h
    xw = cx + side * 0.02
    span = length - 2 * 0.55 * h
    count = [0]

    def spinning(centre):
        if m.wreck:
            return p
        count[0] += 1
        return m.part(f"TrackWheel_{name[-1]}{count[0]}", centre, parent=name)

    for i in range(wheels):
        z = -span / 2 + span * i / (wheels - 1)
        q = spinning((xw, 0.34 * h, z))
        q.cyl((xw, 0.34 * h, z), r, 2 * w - 0.02, "x", "Rubber", segs)
        q.cyl((xw, 0.34 * h, z), 0.8 * r, 2 * w + 0.02, "x", paint, segs)
        if lod == 0 and m.wreck:
            q.cyl((xw, 0.34 * h, z), 0.2 * r, 2 * w + 0.06, "x", "Steel", 6)
        elif lod == 0:  # one bolt off the axle instead of a hub cap, so the turning shows
            q.box((xw + side * (w + 0.02), 0.34 * h + 0.45 * r, z), (0.06, 0.2 * r, 0.2 * r),
                  "Steel")
    for z, rr in ((half - 0.33 * h, 0.25 * h), (-half + 0.33 * h, 0.27 * h)):
        q = spinning((xw, 0.56 * h, z))
        q.cyl((xw, 0.56 * h, z), rr, 2 * w + 0.02, "x", paint, segs)
        if lod == 0 and not m.wreck:  # a bar across the sprocket and the idler
            q.box((xw + side * (w + 0.02), 0.56 * h, z), (0.04, 1.5 * rr, 0.18 * rr), "Steel")
    if lod == 0 and not skirt:
        for z in (-span / 3, 0, span / 3):  # return rollers
            p.cyl((xw, 0.8 * h, z), 0.07 * s, 2 * w - 0.1, "x", paint, 6)
    if skirt:
        p.box((cx + side * (w + 0.03), 0.62 * h, 0.15 * s), (0.05, 0.42 * h, length * 0.88),
              paint, 0.02)


def tank(m, s, paint, barrel, heavy):
    lod, wreck = m.lod, m.wreck
    W, L = 3.3 * s, 6.5 * s
    hull = m.part("Hull")
    # Hull: a narrow lower tub between the tracks, the wide upper hull over them.
    lower = [(L / 2 - 0.05, 0.95 * s), (L / 2 - 0.6 * s, 0.4 * s), (-L / 2 + 0.4 * s, 0.4 * s),
             (-L / 2 + 0.1, 0.95 * s)]
    hull.prism(lower, "x", -(W / 2 - 0.62 * s), W / 2 - 0.62 * s, paint)
    upper = [(L / 2 - 0.05, 0.95 * s), (L / 2 - 1.1 * s, 1.42 * s), (-L / 2 + 0.25 * s, 1.45 * s),
             (-L / 2 + 0.05, 1.15 * s), (-L / 2 + 0.05, 0.95 * s)]
    hull.prism(upper, "x", -(W / 2 - 0.04), W / 2 - 0.04, paint)
    tx, tl, th = W / 2 - 0.3 * s, L * 0.95, 1.0 * s
    for name, cx in (("Track_L", -tx), ("Track_R", tx)):
        p = hull if wreck else m.part(name, (cx, 0.5 * s, 0))
        track(m, p, name, cx, s, tl, th, 7 if heavy else 5, heavy, paint)
    ring = (0, 1.45 * s, 0)
    trunnion = (0, 1.92 * s, 1.05 * s)
    tur = m.part("Debris_Turret" if wreck else "Turret", ring)
    bar = tur if wreck else m.part("Barrel", trunnion, parent="Turret")
    tseg = (12, 8, 6)[lod]
    if heavy:
        plan = [(-0.45, 1.25), (0.45, 1.25), (0.95, 0.55), (0.95, -1.05), (0.8, -1.6),
                (-0.8, -1.6), (-0.95, -1.05), (-0.95, 0.55)]
        tur.prism([(x * s, z * s) for x, z in plan], "y", 1.45 * s, 2.3 * s, paint, scale_end=0.86)
    else:
        tur.lathe([(0.95 * s, 0), (1.05 * s, 0.22 * s), (0.92 * s, 0.62 * s), (0.55 * s, 0.8 * s),
                   (0, 0.84 * s)], "y", (0, 1.45 * s, -0.15 * s), paint, tseg,
                  xf=Matrix.Diagonal((0.95, 1, 1.2, 1)))
        tur.box((0, 1.85 * s, -1.3 * s), (1.3 * s, 0.55 * s, 0.5 * s), paint, 0.04)  # bustle
    # The gun: a mantlet at the trunnion, a tube with a fume extractor, a muzzle.
    bar.box((0, 1.92 * s, 1.15 * s), (0.75 * s, 0.5 * s, 0.35 * s), paint, 0.05,
            taper=(0.85, 0.85))
    bseg = (12, 8, 6)[lod]
    b = barrel
    prof = [(0.15 * s, 0), (0.11 * s, 0.12 * b), (0.09 * s, 0.5 * b), (0.13 * s, 0.56 * b),
            (0.13 * s, 0.7 * b), (0.085 * s, 0.75 * b), (0.085 * s, 0.97 * b),
            (0.11 * s, 0.97 * b), (0.11 * s, b), (0, b)]
    if lod == 2:
        prof = [(0.12 * s, 0), (0.09 * s, b), (0, b)]
    bar.lathe(prof, "z", (0, 1.92 * s, 1.3 * s), "DarkGrey" if not heavy else paint, bseg)
    if lod == 2:
        return
    # Glacis details, lights, engine deck.
    for x in (-1, 1):
        hull.cyl((x * (W / 2 - 0.45 * s), 1.12 * s, L / 2 - 0.35 * s), 0.065 * s, 0.1 * s, "z",
                 "Light", 8, xf=rot("x", -25))
    hull.box((0, 1.02 * s, L / 2 - 0.3 * s), (0.9 * s, 0.14 * s, 0.14 * s), "DarkGrey")
    for i in range(3):  # grilles
        hull.box((0, 1.455 * s, -L / 2 + (0.6 + 0.45 * i) * s), (1.6 * s, 0.03, 0.32 * s),
                 "DarkGrey")
    if lod == 1:
        return
    hull.cyl((0.55 * s, 1.34 * s, L / 2 - 1.25 * s), 0.28 * s, 0.08, "y", paint, 10,
             xf=rot("x", -20))  # driver's hatch
    for x in (-1, 1):
        hull.box((x * (W / 2 - 0.3 * s), 1.08 * s, -L / 2 + 0.9 * s), (0.45 * s, 0.22 * s,
                 1.0 * s), paint, 0.02)  # fender bins
        hull.tube((x * 0.55 * s, 0.9 * s, -L / 2 + 0.1), (x * 0.55 * s, 0.9 * s, -L / 2 - 0.02),
                  0.09 * s, "Soot", 8)  # exhausts
    for i in range(4):  # spare track links on the glacis
        hull.box((-0.6 * s + 0.4 * s * i, 1.25 * s, L / 2 - 0.72 * s), (0.32 * s, 0.05, 0.26 * s),
                 "Rubber", xf=rot("x", -24))
    # Turret: commander's cupola, loader's hatch, smoke dischargers, antenna, machine gun.
    cup = (0.45 * s, 2.2 * s if heavy else 2.22 * s, -0.45 * s)
    tur.cyl(cup, 0.3 * s, 0.22 * s, "y", paint, 10)
    hatch = m.part("Debris_Hatch", cup) if wreck else tur
    hatch.cyl((cup[0], cup[1] + 0.13 * s, cup[2]), 0.26 * s, 0.05 * s, "y", paint, 10)
    tur.box((-0.45 * s, cup[1] + 0.02, -0.25 * s), (0.5 * s, 0.06, 0.6 * s), paint, 0.02)
    for x in (-1, 1):
        for k in range(3):
            tur.cyl((x * 0.95 * s, 1.95 * s, (0.35 - 0.15 * k) * s), 0.05 * s, 0.25 * s, "x",
                    "DarkGrey", 6, xf=rot("y", x * 30) @ rot("z", x * -25))
    tur.tube((-0.6 * s, 2.1 * s, -1.0 * s), (-0.6 * s, 2.55 * s if not heavy else 2.45 * s,
                                             -1.05 * s), 0.012, "DarkGrey", 3)
    tur.tube((0.45 * s, cup[1] + 0.28 * s, cup[2]), (0.45 * s, cup[1] + 0.28 * s, cup[2] + 0.8),
             0.025, "DarkGrey", 6)
    tur.box((0.45 * s, cup[1] + 0.26 * s, cup[2] + 0.12), (0.1, 0.14, 0.3), "DarkGrey")
    if heavy:  # stowage basket on the bustle, add-on plates on the front
        box = m.part("Debris_Box", (0, 2.0 * s, -1.75 * s)) if wreck else tur
        box.box((0, 2.0 * s, -1.75 * s), (1.5 * s, 0.35 * s, 0.3 * s), "Canvas", 0.03)
        for x in (-1, 1):
            tur.box((x * 0.62 * s, 1.85 * s, 1.0 * s), (0.55 * s, 0.55 * s, 0.1 * s), paint, 0.02,
                    xf=rot("y", x * -35))
    elif wreck:
        m.part("Debris_Box", (-(W / 2 - 0.3 * s), 1.6 * s, -L / 3)).box(
            (-(W / 2 - 0.3 * s), 1.6 * s, -L / 3), (0.5 * s, 0.35 * s, 0.9 * s), "Burnt", 0.02)
