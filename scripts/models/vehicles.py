"""Wheeled enemies: the cargo truck, the buggy, the SUV and the eight-wheeled AFV. Each builder
takes a Model and reads its lod (0 full, 1 reduced, 2 silhouette) and wreck flag."""
from common import slab, wheels, rot


def truck(m):
    lod, wreck = m.lod, m.wreck
    hull = m.part("Hull")
    # Cab over the front axle: a side outline with a raked windscreen.
    cab = [(1.5, 1.1), (3.45, 1.1), (3.5, 1.85), (3.3, 2.72), (1.5, 2.75)]
    hull.prism(cab, "x", -1.2, 1.2, "Olive")
    hull.box((0, 0.88, -0.05), (1.1, 0.26, 6.9), "DarkGrey")  # chassis rails
    # Bed: floor, side boards and the canvas over hoops.
    hull.box((0, 1.23, -1.0), (2.5, 0.16, 4.6), "DarkOlive", 0.03)
    arch = [(-1.25, 1.3), (1.25, 1.3), (1.25, 2.55), (1.05, 2.8), (0.6, 2.92), (0, 2.95),
            (-0.6, 2.92), (-1.05, 2.8), (-1.25, 2.55)]
    if lod == 2:
        hull.prism(arch[:3] + [(0, 2.95)] + arch[-1:], "z", -3.3, 1.3, "Canvas")
    elif not wreck:
        hull.prism(arch, "z", -3.28, 1.28, "Canvas")
    for x in (-1.22, 1.22):
        hull.box((x, 1.58, -1.0), (0.07, 0.56, 4.62), "DarkOlive", 0.015)
    if lod == 2:
        wheels(m, (2.6, -0.6, -2.2), 1.15, 0.55, 0.4, "DarkOlive", hull)
        return
    slab(hull, (3.5, 1.85), (3.3, 2.72), 0.12, 0.88, -1.08, -0.05, "Glass")
    slab(hull, (3.5, 1.85), (3.3, 2.72), 0.12, 0.88, 0.05, 1.08, "Glass")
    for x in (-1.205, 1.205):
        hull.box((x, 2.3, 2.75), (0.02, 0.55, 0.9), "Glass")
    hull.box((0, 1.45, 3.49), (1.6, 0.5, 0.05), "DarkGrey")  # grille
    hull.box((0, 0.98, 3.55), (2.45, 0.22, 0.16), "DarkGrey", 0.03)  # bumper
    for x in (-0.95, 0.95):
        hull.cyl((x, 1.42, 3.49), 0.11, 0.06, "z", "Light", 10)
    for x in (-1.0, 1.0):
        hull.box((x, 1.2, -3.31), (0.22, 0.1, 0.04), "RedLight")
    if wreck:
        for z in (-3.0, -2.0, -1.0, 0.0, 1.0):  # the canvas burnt off its hoops
            hoop = arch[1:] + arch[:1]
            for a, b in zip(hoop, hoop[1:]):
                hull.tube((a[0], a[1], z), (b[0], b[1], z), 0.025, "Rust", 4)
        m.part("Debris_Door", (1.24, 1.9, 2.4)).box((1.24, 1.9, 2.4), (0.06, 1.1, 1.0), "Burnt")
        m.part("Debris_Tailgate", (0, 1.55, -3.34)).box((0, 1.55, -3.34), (2.4, 0.5, 0.06),
                                                         "Burnt")
        m.part("Debris_CargoCover", (0, 1.9, -1.3)).box((0, 1.9, -1.3), (2.2, 0.05, 2.4), "Ash")
    else:
        hull.box((0, 1.58, -3.31), (2.45, 0.56, 0.06), "DarkOlive", 0.015)  # tailgate
        if lod == 0:
            for z in (-2.2, -0.9, 0.4):  # hoop ridges on the canvas
                hull.prism([(x * 1.015, y + 0.012) for x, y in arch], "z", z, z + 0.08, "Canvas")
    if lod == 0:
        hull.box((0, 2.8, 2.3), (0.8, 0.08, 0.8), "DarkOlive", 0.02)  # roof hatch
        for s in (-1, 1):
            hull.tube((s * 1.2, 2.35, 3.2), (s * 1.3, 2.35, 3.25), 0.015, "DarkGrey", 4)
            hull.box((s * 1.3, 2.3, 3.25), (0.05, 0.3, 0.16), "DarkGrey")
        hull.cyl((-1.05, 0.9, 0.65), 0.25, 1.0, "z", "DarkOlive", 10)  # fuel tank
        hull.box((1.05, 0.9, 0.65), (0.4, 0.45, 0.9), "DarkOlive", 0.02)  # tool box
        hull.tube((1.12, 1.0, 1.45), (1.12, 3.0, 1.45), 0.06, "DarkGrey", 8)  # exhaust
        for z0, z1 in ((-2.9, 0.1), (1.95, 3.3)):
            for x in (-1.15, 1.15):
                hull.box((x, 1.14, (z0 + z1) / 2), (0.46, 0.05, z1 - z0), "DarkGrey")
    wheels(m, (2.6, -0.6, -2.2), 1.15, 0.55, 0.4, "DarkOlive", hull, debris=("FL", "M1R"))


def buggy(m):
    lod, wreck = m.lod, m.wreck
    hull = m.part("Hull")
    # A low tub with a sloped nose and an engine box behind the seats.
    tub = [(-1.75, 0.55), (1.2, 0.55), (1.85, 0.75), (1.7, 1.0), (0.6, 1.05), (-1.6, 1.05)]
    hull.prism(tub, "x", -0.75, 0.75, "Sand")
    hull.box((0, 1.25, -1.3), (1.1, 0.45, 0.8), "DarkGrey", 0.03)  # engine
    if lod == 2:
        hull.box((0, 1.85, -0.2), (1.4, 0.06, 1.3), "Grey")
        wheels(m, (1.3, -1.3), 0.95, 0.45, 0.35, "Grey", hull)
        return
    # Roll cage: hoops and a roof, the gun on a post above.
    cage = [((-0.65, 1.05, 0.55), (-0.6, 1.8, 0.3)), ((0.65, 1.05, 0.55), (0.6, 1.8, 0.3)),
            ((-0.65, 1.05, -0.8), (-0.6, 1.8, -0.7)), ((0.65, 1.05, -0.8), (0.6, 1.8, -0.7)),
            ((-0.6, 1.8, 0.3), (0.6, 1.8, 0.3)), ((-0.6, 1.8, -0.7), (0.6, 1.8, -0.7)),
            ((-0.6, 1.8, 0.3), (-0.6, 1.8, -0.7)), ((0.6, 1.8, 0.3), (0.6, 1.8, -0.7)),
            ((-0.65, 1.05, 0.55), (-0.75, 0.8, 1.6)), ((0.65, 1.05, 0.55), (0.75, 0.8, 1.6))]
    for a, b in cage:
        hull.tube(a, b, 0.035, "Rust" if wreck else "Grey", 6 if lod == 0 else 4)
    if not wreck:
        hull.box((0, 1.84, -0.2), (1.3, 0.04, 1.05), "Canvas")
    for x in (-0.32, 0.32):
        hull.box((x, 1.2, -0.35), (0.5, 0.3, 0.5), "DarkOlive", 0.04)  # seats
        hull.box((x, 1.5, -0.6), (0.5, 0.6, 0.1), "DarkOlive", 0.03)
    gun = m.part("Debris_Gun", (0, 2.0, 0.1)) if wreck else hull
    gun.tube((0, 1.8, 0.1), (0, 1.95, 0.1), 0.04, "DarkGrey", 6)
    gun.box((0, 2.02, 0.05), (0.14, 0.16, 0.5), "DarkGrey")
    gun.tube((0, 2.04, 0.3), (0, 2.04, 1.05), 0.025, "DarkGrey", 6)
    hull.box((0, 1.02, 0.95), (0.9, 0.5, 0.03), "Glass", xf=rot("x", -25))
    if lod == 0:
        for x in (-0.5, 0.5):
            hull.cyl((x, 0.95, 1.72), 0.08, 0.06, "z", "Light", 8)
            hull.box((x, 0.85, -1.76), (0.15, 0.08, 0.03), "RedLight")
        spare = m.part("Debris_Spare", (0, 1.25, -1.95)) if wreck else hull
        spare.cyl((0, 1.25, -1.95), 0.38, 0.26, "z", "Ash" if wreck else "Rubber", 12)
        hull.tube((-0.6, 0.7, 1.85), (0.6, 0.7, 1.85), 0.04, "Grey", 6)  # nose bar
    wheels(m, (1.3, -1.3), 0.95, 0.45, 0.35, "Grey", hull, debris=("FR", "RL"))


def suv(m):
    lod, wreck = m.lod, m.wreck
    hull = m.part("Hull")
    body = [(-2.4, 0.45), (2.3, 0.45), (2.4, 0.7), (2.35, 1.05), (1.2, 1.2), (-2.35, 1.2),
            (-2.4, 0.9)]
    hull.prism(body, "x", -0.95, 0.95, "White")
    roof = [(-2.3, 1.2), (1.1, 1.2), (0.35, 1.82), (-2.25, 1.85)]
    if lod == 2:
        hull.prism(roof, "x", -0.86, 0.86, "White")
        wheels(m, (1.5, -1.5), 0.95, 0.4, 0.3, "Grey", hull)
        return
    # Glasshouse: a glass prism inside, pillars and the roof over it in body paint.
    glass = [(-2.28, 1.22), (1.08, 1.22), (0.36, 1.78), (-2.23, 1.78)]
    hull.prism(glass, "x", -0.87, 0.87, "Soot" if wreck else "Glass", scale_end=1.0)
    hull.box((0, 1.84, -0.95), (1.76, 0.06, 3.35), "White")
    for z in (-2.22, -0.55):
        for x in (-0.86, 0.86):
            hull.box((x, 1.52, z), (0.06, 0.62, 0.12), "White")
    for x in (-0.83, 0.83):  # windscreen pillars
        hull.tube((x, 1.2, 1.12), (x, 1.82, 0.34), 0.04, "White", 4)
    hull.box((0, 0.62, 2.42), (1.8, 0.22, 0.12), "DarkGrey", 0.03)  # bumper
    hull.box((0, 0.62, -2.42), (1.8, 0.22, 0.12), "DarkGrey", 0.03)
    for x in (-0.7, 0.7):
        hull.box((x, 0.92, 2.37), (0.32, 0.14, 0.05), "Light")
        hull.box((x, 1.0, -2.4), (0.18, 0.22, 0.04), "RedLight")
    if lod == 0:
        hull.box((0, 0.88, 2.38), (0.7, 0.18, 0.04), "DarkGrey")  # grille
        for x in (-0.9, 0.9):  # wheel arch trims
            for z in (1.5, -1.5):
                hull.prism([(z - 0.55, 0.5), (z - 0.35, 0.9), (z + 0.35, 0.9), (z + 0.55, 0.5)],
                           "x", x - 0.05 * (x > 0), x + 0.05 * (x < 0), "DarkGrey")
        hull.box((-0.93, 0.42, 0), (0.05, 0.08, 1.8), "DarkGrey")
        hull.box((0.93, 0.42, 0), (0.05, 0.08, 1.8), "DarkGrey")
        for x in (-0.93, 0.93):
            hull.box((x, 1.45, 1.0), (0.12, 0.1, 0.14), "White")  # mirrors
    rack = m.part("Debris_RoofRack", (0, 1.95, -0.9)) if wreck else hull
    rack.box((0, 1.95, -0.9), (1.5, 0.06, 2.0), "Steel" if not wreck else "Rust")
    for x in (-0.7, 0.7):
        rack.box((x, 1.9, -0.9), (0.05, 0.1, 2.0), "Steel" if not wreck else "Rust")
    spare = m.part("Debris_Spare", (0, 1.0, -2.58)) if wreck else hull
    spare.lathe([(0.22, -0.1), (0.36, -0.1), (0.38, 0), (0.36, 0.1), (0.22, 0.1)], "z",
                (0, 1.0, -2.58), "Ash" if wreck else "Rubber", 12 if lod == 0 else 8)
    if wreck:
        m.part("Debris_Hood", (0, 1.2, 1.8)).box((0, 1.2, 1.8), (1.7, 0.05, 1.0), "Burnt",
                                                  xf=rot("z", 8))
        m.part("Debris_Door", (0.98, 0.95, 0.2)).box((0.98, 0.95, 0.2), (0.05, 0.75, 1.05),
                                                      "Burnt")
    wheels(m, (1.5, -1.5), 0.95, 0.4, 0.3, "Grey", hull, debris=("FL",))


def afv(m):
    lod, wreck = m.lod, m.wreck
    hull = m.part("Hull")
    # A boat-shaped hull: sloped nose and tail, sides leaning in above the wheels.
    hull.prism([(-3.45, 0.75), (3.0, 0.6), (3.5, 1.25), (-3.5, 1.3)], "x", -1.1, 1.1, "DarkGrey")
    hull.prism([(-3.5, 1.25), (3.5, 1.25), (2.6, 1.85), (-3.3, 1.85)], "x", -1.2, 1.2, "Grey")
    for s in (-1, 1):  # upper side plates over the wheels, leaning in
        hull.box((s * 1.28, 1.5, -0.25), (0.12, 0.7, 6.4), "Grey", 0.03,
                 xf=rot("z", s * 12))
    tur = m.part("Debris_Turret" if wreck else "Turret", (0, 1.85, 0.6))
    tur.box((0, 2.08, 0.5), (1.3, 0.46, 1.5), "Grey", 0.04, taper=(0.8, 0.85))
    bar = tur if wreck else m.part("Barrel", (0, 2.12, 1.25), parent="Turret")
    bar.box((0, 2.12, 1.3), (0.36, 0.3, 0.2), "Grey")
    bar.lathe([(0.07, 0), (0.07, 1.6), (0.09, 1.6), (0.09, 1.85), (0.0, 1.85)], "z",
              (0, 2.12, 1.35), "DarkGrey", 10 if lod == 0 else 6)
    if lod == 2:
        wheels(m, (2.6, 0.9, -0.9, -2.6), 1.3, 0.5, 0.4, "DarkGrey", hull)
        return
    slab(hull, (3.5, 1.25), (2.6, 1.85), 0.1, 0.9, -0.9, 0.9, "DarkGrey", 0.01, 0.02)
    for x in (-0.5, 0.5):  # driver's vision blocks
        hull.box((x, 1.78, 2.58), (0.3, 0.1, 0.06), "Soot" if wreck else "Glass",
                 xf=rot("x", -55))
    for x in (-1.0, 1.0):
        hull.cyl((x, 1.3, 3.35), 0.09, 0.08, "z", "Light", 8)
    hull.box((0, 1.25, -3.48), (1.2, 0.85, 0.06), "DarkGrey")  # rear door
    if lod == 0:
        for x, z in ((-0.5, 1.9), (0.5, 1.9), (-0.6, -1.6), (0.6, -1.6)):
            hull.cyl((x, 1.88, z), 0.25, 0.07, "y", "Grey", 10)  # hatches
        for s in (-1, 1):
            hull.box((s * 1.36, 1.55, 0.0), (0.05, 0.45, 0.7), "DarkGrey",
                     xf=rot("z", s * 12))  # side doors
            hull.tube((s * 0.9, 1.85, -2.9), (s * 0.9, 2.7, -2.95), 0.012, "DarkGrey", 3)
            for z in (-1.75, 1.75):  # stowage bins between the wheels
                hull.box((s * 1.37, 1.45, z), (0.14, 0.34, 1.0), "DarkOlive", 0.02,
                         xf=rot("z", s * 12))
        hull.box((1.3, 1.72, -2.2), (0.25, 0.2, 0.9), "Soot", 0.02)  # exhaust box
        for x in (-0.4, 0.4):  # smoke dischargers
            tur.cyl((x, 2.2, 0.0), 0.06, 0.3, "x", "DarkGrey", 6,
                    xf=rot("y", 90) @ rot("z", 30))
        tur.cyl((0.45, 2.34, 0.3), 0.09, 0.12, "z", "DarkGrey", 8)  # sight
        tur.box((-0.25, 2.33, 0.2), (0.45, 0.05, 0.45), "Grey")  # turret hatch
    if wreck:
        m.part("Debris_RearDoor", (0, 1.25, -3.56)).box((0, 1.25, -3.56), (1.2, 0.85, 0.06),
                                                         "Burnt")
        m.part("Debris_Hatch", (0.5, 1.9, 1.9)).cyl((0.5, 1.95, 1.9), 0.25, 0.07, "y",
                                                   "Burnt", 10)
    wheels(m, (2.6, 0.9, -0.9, -2.6), 1.3, 0.5, 0.4, "DarkGrey", hull, debris=("FL", "M2R"))
