"""Props of a military base: an arched hangar, a wooden watchtower, 20 m and 40 m runs of
precast concrete fence, a barracks hut and a fuel tank on its saddles. One node each, few materials
(every prop is its own draw call per material, and a base has many of them); origin at the
ground centre, front towards +z, sizes in metres."""
import math

import buildings


def arch(half_width, height, wall, steps=8):
    """The hangar's outline across (x, y): straight sides to `wall`, then a half ellipse."""
    pts = [(half_width, 0.0)]
    for i in range(steps + 1):
        a = math.pi * i / steps
        pts.append((round(half_width * math.cos(a), 4),
                    round(wall + (height - wall) * math.sin(a), 4)))
    pts.append((-half_width, 0.0))
    return pts


def hangar(m):
    """16 m wide, 22 m deep, 8 m high under a rounded roof; the sliding doors face +z."""
    p = m.part("Hangar")
    w, d, h = 16.0, 22.0, 8.0
    p.box((0, 0.15, 0), (w + 0.6, 0.3, d + 0.6), "Concrete")  # footing
    shell = arch(w / 2, h, 2.6)
    p.prism(shell, "z", -d / 2, d / 2, "DarkOlive")
    # Ribs every 5.5 m stand a little proud of the shell, so the roof reads as built.
    for z in (-d / 2 + 0.2, -5.5, 0.0, 5.5, d / 2 - 0.2):
        rib = arch(w / 2 + 0.12, h + 0.12, 2.6, 6)
        p.prism(rib, "z", z - 0.15, z + 0.15, "Concrete")
    # Two door leaves, parted a little, and the dark gap between them.
    z = d / 2 + 0.05
    for s in (-1, 1):
        p.box((s * 3.1, 2.7, z), (5.8, 5.4, 0.1), "DarkGrey")
    p.box((0, 5.7, z), (12.6, 0.5, 0.14), "Concrete")  # door head
    p.box((0, 2.0, -d / 2 - 0.05), (1.2, 2.2, 0.1), "DarkGrey")  # back door


def watchtower(m):
    """A guard cabin on four legs, floor at 6 m, under a hipped roof; the ladder faces -z."""
    p = m.part("Watchtower")
    leg, top = 1.4, 6.0
    for sx in (-1, 1):
        for sz in (-1, 1):
            p.tube((sx * leg, 0, sz * leg), (sx * 1.2, top, sz * 1.2), 0.12, "DarkWood", 4)
    for y0, y1 in ((0.6, 3.2), (3.2, 5.8)):  # cross braces on each side
        for s in (-1, 1):
            p.tube((-leg, y0, s * leg), (leg, y1, s * leg), 0.06, "Wood", 4)
            p.tube((s * leg, y0, -leg), (s * leg, y1, leg), 0.06, "Wood", 4)
    p.box((0, top + 0.1, 0), (3.2, 0.2, 3.2), "DarkWood")  # floor
    p.box((0, top + 0.65, 0), (3.0, 1.1, 3.0), "Wood")  # breastwork
    for s in (-1, 1):  # corner posts up to the roof
        for t in (-1, 1):
            p.box((s * 1.4, top + 1.6, t * 1.4), (0.16, 1.0, 0.16), "DarkWood")
    p.box((0, top + 2.15, 0), (3.6, 0.15, 3.6), "DarkWood")  # eaves
    p.box((0, top + 2.55, 0), (3.6, 0.7, 3.6), "DarkWood", taper=(0.15, 0.15))  # roof
    for x in (-0.35, 0.35):  # ladder
        p.tube((x, 0, -leg - 0.9), (x, top, -leg - 0.1), 0.04, "Wood", 4)


def fence_run(p, panels):
    """Precast concrete fence, 2.4 m high, 2.5 m panels between posts and a strand of wire on
    brackets along the top, centred on the origin; one material, so a whole base's fence is a
    few draws."""
    panel = 2.5
    length = panel * panels
    for i in range(panels):
        x = -length / 2 + panel * (i + 0.5)
        p.box((x, 1.2, 0), (panel - 0.06, 2.2, 0.12), "Concrete")
        p.box((x, 0.08, 0), (panel, 0.16, 0.2), "Concrete")
    for i in range(panels + 1):
        x = -length / 2 + panel * i
        p.box((x, 1.3, 0), (0.24, 2.6, 0.24), "Concrete")
        p.box((x, 2.75, -0.12), (0.06, 0.35, 0.06), "Concrete")  # wire bracket
    for y in (2.7, 2.88):
        p.box((0, y, -0.12), (length, 0.03, 0.03), "Concrete")


def fence_segment(m):
    """20 m of the concrete fence."""
    fence_run(m.part("FenceSegment"), 8)


def fence_long(m):
    """40 m of it, for the long straight runs: half the objects to draw."""
    fence_run(m.part("FenceLong"), 16)


def barracks(m):
    """A single-storey hut 18 m long and 7 m deep, a low metal roof, a door and windows along
    the front."""
    p = m.part("Barracks")
    w, d, h = 18.0, 7.0, 3.0
    # Three materials only: a base has several of these in view at once.
    p.box((0, 0.2, 0), (w + 0.2, 0.4, d + 0.2), "Metal")
    p.box((0, 0.4 + h / 2, 0), (w, h, d), "Plaster")
    buildings.gable(p, -w / 2, w / 2, d, 0.4 + h, 5.0, "Plaster", "Metal", over=0.5)
    p.box((0, 1.45, d / 2 + 0.03), (1.2, 2.1, 0.06), "Glass")
    p.box((0, 2.75, d / 2 + 0.5), (2.0, 0.1, 1.0), "Metal")  # porch roof
    for x in (-7.0, -4.2, -1.6, 1.6, 4.2, 7.0):
        p.box((x, 2.1, d / 2 + 0.02), (1.2, 1.1, 0.06), "Glass")
        p.box((x, 2.1, -d / 2 - 0.02), (1.2, 1.1, 0.06), "Glass")


def fuel_tank(m):
    """A 7 m fuel tank lying along z on two concrete saddles, a ladder to the hatch."""
    p = m.part("FuelTank")
    r, length = 1.4, 7.0
    y = 0.6 + r
    p.lathe([(0.0, -length / 2 - 0.4), (r * 0.8, -length / 2 - 0.15), (r, -length / 2),
             (r, length / 2), (r * 0.8, length / 2 + 0.15), (0.0, length / 2 + 0.4)], "z",
            (0, y, 0), "Olive", 12)
    # Saddles and ladder in the tank's own paint: one material, one draw.
    for z in (-2.2, 2.2):
        p.box((0, 0.5, z), (2.6, 1.0, 0.6), "Olive")
    p.cyl((0, y + r + 0.1, 1.5), 0.35, 0.3, "y", "Olive", 8)  # hatch
    for x in (1.05, 1.45):
        p.tube((x + 0.4, 0, 0.9), (x, y + r * 0.6, 0.9), 0.03, "Olive", 4)


ALL = {"Hangar": hangar, "Watchtower": watchtower, "FenceSegment": fence_segment,
       "Barracks": barracks, "FuelTank": fuel_tank, "FenceLong": fence_long}
