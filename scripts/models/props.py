"""The props kit besides buildings: wall and fence segments that tile along x, trees, a bush,
rocks, a telegraph pole, a crate, a sandbag wall and a pile of tyres. One node each so they can
be drawn instanced; origin at the ground centre; trees stay under 600 triangles."""
import math

from mathutils import Matrix

import buildings
from common import rot


def grounded(p):
    """Flattens anything below the ground, so a lumpy shape sits on it."""
    for v in p.bm.verts:
        v.co.z = max(v.co.z, 0.0)


def wall(m):
    """4 m of brick wall with a concrete cap; the pillar at -x repeats every 4 m."""
    p = m.part("Wall")
    p.box((0, 0.1, 0), (4.0, 0.2, 0.4), "Concrete")
    p.box((0, 1.05, 0), (4.0, 1.7, 0.3), "Brick")
    p.box((0, 1.95, 0), (4.0, 0.1, 0.38), "Concrete", 0.02)
    p.box((-2.0 + 0.225, 1.1, 0), (0.45, 2.2, 0.45), "Brick")
    p.box((-2.0 + 0.225, 2.25, 0), (0.52, 0.1, 0.52), "Concrete", 0.02)


def fence(m):
    """3 m of picket fence; the post at -x repeats every 3 m."""
    p = m.part("Fence")
    p.box((-1.45, 0.65, 0), (0.1, 1.3, 0.1), "DarkWood", 0.01)
    p.lathe([(0.05, 1.3), (0, 1.36)], "y", (-1.45, 0, 0), "DarkWood", 4, start=math.pi / 4)
    for y in (0.35, 0.95):
        p.box((0, y, -0.07), (3.0, 0.08, 0.04), "Wood")
    for i in range(14):
        x = -1.3 + 0.2 * i
        p.prism([(-0.045, 0.08), (0.045, 0.08), (0.045, 1.08), (0, 1.16), (-0.045, 1.08)], "z",
                -0.03, -0.05, "Wood" if i % 5 else "DarkWood", xf=Matrix.Translation((x, 0, 0)))


def tree_broadleaf(m):
    p = m.part("TreeBroadleaf")
    p.lathe([(0.26, 0), (0.2, 0.3), (0.15, 2.4), (0.12, 3.4)], "y", (0, 0, 0), "Bark", 6)
    p.tube((0, 2.6, 0), (0.9, 3.8, 0.3), 0.08, "Bark", 4)
    p.tube((0, 2.9, 0), (-0.8, 3.9, -0.5), 0.07, "Bark", 4)
    p.blob((0, 4.8, 0), (4.2, 3.2, 4.0), "Leaf", 2, 0.14)
    p.blob((1.0, 5.6, 0.4), (3.0, 2.4, 2.8), "Leaf", 2, 0.14)
    p.blob((-0.9, 5.3, -0.6), (3.0, 2.4, 3.0), "LeafDark", 2, 0.14)
    p.blob((0.1, 6.5, -0.1), (2.2, 1.6, 2.2), "Leaf", 2, 0.14)


def tree_conifer(m):
    p = m.part("TreeConifer")
    p.lathe([(0.22, 0), (0.16, 1.0), (0.05, 10.5)], "y", (0, 0, 0), "Bark", 6)
    tiers = [(1.2, 2.4, 3.4), (2.6, 2.0, 3.0), (4.0, 1.6, 2.7), (5.4, 1.2, 2.4), (6.8, 0.8, 2.2),
             (8.1, 0.45, 2.4)]
    for k, (y, r, h) in enumerate(tiers):
        prof = [(r * 0.35, y - 0.25), (r, y), (0, y + h)]
        made = p.lathe(prof, "y", (0, 0, 0), "Needle" if k % 2 == 0 else "LeafDark", 9,
                       start=0.7 * k)
        for f in made:
            f.smooth = False
        for v in dict.fromkeys(v for f in made for v in f.verts):  # ragged tier edges
            v.co.x += m.rng.uniform(-0.12, 0.12)
            v.co.y += m.rng.uniform(-0.12, 0.12)
            v.co.z += m.rng.uniform(-0.1, 0.1)


def bush(m):
    p = m.part("Bush")
    p.blob((0, 0.5, 0), (1.6, 1.1, 1.4), "Leaf", 2, 0.18)
    p.blob((0.5, 0.4, 0.3), (1.0, 0.8, 1.0), "LeafDark", 2, 0.18)
    p.blob((-0.5, 0.35, -0.2), (1.0, 0.7, 0.9), "Leaf", 2, 0.18)
    grounded(p)


def rock(m):
    p = m.part("Rock")
    p.blob((0, 0.45, 0), (1.9, 1.3, 1.6), "Rock", 3, 0.12)
    grounded(p)


def rock_slab(m):
    p = m.part("RockSlab")
    p.blob((0, 0.2, 0), (3.0, 0.9, 2.0), "RockDark", 2, 0.2)
    p.blob((1.4, 0.15, 0.9), (0.9, 0.6, 0.8), "Rock", 2, 0.2)
    p.blob((-1.3, 0.1, -0.8), (0.6, 0.45, 0.6), "Rock", 2, 0.2)
    grounded(p)


def pole(m):
    """A wooden telegraph pole, 8 m, with a crossarm, braces and three insulators."""
    p = m.part("Pole")
    p.lathe([(0.15, 0), (0.13, 4.0), (0.11, 8.0), (0.0, 8.08)], "y", (0, 0, 0), "Wood", 8)
    p.box((0, 7.45, 0.16), (1.9, 0.12, 0.12), "DarkWood", 0.01)
    for s in (-1, 1):
        p.tube((0, 6.9, 0.12), (s * 0.6, 7.42, 0.16), 0.03, "Steel", 4)
    for x in (-0.85, 0.0, 0.85):
        xx = x if x else 0.3
        p.lathe([(0.035, 0), (0.05, 0.06), (0.035, 0.1), (0.045, 0.14), (0.0, 0.18)], "y",
                (xx, 7.51, 0.16), "Insulator", 6)
    p.box((0, 2.6, 0.15), (0.05, 0.3, 0.02), "White")  # number plate


def crate(m):
    """A wooden supply crate, 1.2 x 0.8 x 0.7 m, framed with battens and rope handles."""
    p = m.part("Crate")
    sx, sy, sz = 1.2, 0.7, 0.8
    p.box((0, sy / 2, 0), (sx - 0.04, sy - 0.04, sz - 0.04), "Wood", 0.01)
    b = 0.07
    for y in (b / 2, sy - b / 2):
        for z in (-sz / 2 + b / 2, sz / 2 - b / 2):
            p.box((0, y, z), (sx, b, b), "DarkWood")
        for x in (-sx / 2 + b / 2, sx / 2 - b / 2):
            p.box((x, y, 0), (b, b, sz - 2 * b), "DarkWood")
    for x in (-sx / 2 + b / 2, sx / 2 - b / 2):
        for z in (-sz / 2 + b / 2, sz / 2 - b / 2):
            p.box((x, sy / 2, z), (b, sy - 2 * b, b), "DarkWood")
    for s in (-1, 1):
        p.box((0, sy / 2, s * (sz / 2 - 0.01)), (sx - 0.2, b, 0.03), "DarkWood",
              xf=rot("z", 18))
        p.tube((s * sx / 2 + s * 0.02, 0.45, -0.15), (s * sx / 2 + s * 0.02, 0.45, 0.15), 0.015,
               "Canvas", 4)


def sandbags(m):
    """A 2.4 m run of sandbags, three courses, two bags deep, each course offset half a bag."""
    p = m.part("SandbagWall")
    rng = m.rng
    for c in range(3):
        y = 0.09 + 0.17 * c
        n = 5 if c % 2 == 0 else 4
        for z in ((0.0,) if c == 2 else (-0.16, 0.16)):  # the top course one bag deep
            for i in range(n):
                x = -0.96 + 0.48 * i + (0.24 if c % 2 else 0)
                turn = rot("y", rng.uniform(-6, 6)) @ rot("x", rng.uniform(-3, 3))
                p.box((x + rng.uniform(-0.02, 0.02), y, z), (0.46, 0.17, 0.3), "Sandbag", 0.05,
                      xf=turn, taper=(0.92, 0.85))


def tyres(m):
    """Old tyres: a stack of three, two lying flat, one leaning on the stack."""
    p = m.part("TyrePile")
    ring = [(0.24, -0.1), (0.34, -0.11), (0.38, -0.05), (0.38, 0.05), (0.34, 0.11), (0.24, 0.1)]
    places = [((0, 0.11, 0), Matrix()), ((0.03, 0.33, 0.02), rot("y", 20)),
              ((-0.02, 0.55, 0.0), rot("y", 40)), ((0.8, 0.11, 0.25), Matrix()),
              ((-0.75, 0.11, 0.35), Matrix()), ((0.05, 0.45, 0.65), rot("x", -72))]
    for centre, turn in places:
        p.lathe(ring, "y", centre, "Rubber", 12, xf=turn, closed=True)
    grounded(p)


def grass_tuft(m):
    """A clump of seven thin blades, 0.5 m tall, leaning out; scattered by the thousand, so each
    blade is just its two faces (14 triangles in all) in one material (each copy is tinted when
    drawn)."""
    p = m.part("GrassTuft")
    rng = m.rng
    for i in range(7):
        turn = 360.0 * i / 7 + rng.uniform(-20, 20)
        h = rng.uniform(0.32, 0.55)
        w = rng.uniform(0.03, 0.045)
        out = rng.uniform(0.02, 0.09)
        xf = (rot("y", turn) @ Matrix.Translation((0, 0, out)) @ rot("x", -rng.uniform(12, 32)))
        front = [(-w, 0.0, 0.002), (w, 0.0, 0.002), (0.0, h, 0.002)]
        back = [(x, y, -z) for x, y, z in front]
        for f in p.add(front + back, [(0, 1, 2), (5, 4, 3)], "Grass", xf):
            f.smooth = False


def tree_broadleaf_far(m):
    """The broadleaf tree as seen past a hundred metres: the same outline at a quarter of the
    triangles (bare solids for the crown, no branches)."""
    p = m.part("TreeBroadleaf_Far")
    p.lathe([(0.26, 0), (0.15, 2.4), (0.12, 3.4)], "y", (0, 0, 0), "Bark", 4)
    p.blob((0, 4.8, 0), (4.2, 3.2, 4.0), "Leaf", 1, 0.1)
    p.blob((1.0, 5.6, 0.4), (3.0, 2.4, 2.8), "Leaf", 1, 0.1)
    p.blob((-0.9, 5.3, -0.6), (3.0, 2.4, 3.0), "LeafDark", 1, 0.1)
    p.blob((0.1, 6.5, -0.1), (2.2, 1.6, 2.2), "Leaf", 1, 0.1)


def tree_conifer_far(m):
    """The conifer past a hundred metres: three tiers of six sides."""
    p = m.part("TreeConifer_Far")
    p.lathe([(0.22, 0), (0.05, 10.5)], "y", (0, 0, 0), "Bark", 4)
    for k, (y, r, h) in enumerate([(1.2, 2.4, 4.2), (4.0, 1.7, 3.8), (6.8, 1.0, 3.6)]):
        made = p.lathe([(r * 0.35, y - 0.25), (r, y), (0, y + h)], "y", (0, 0, 0),
                       "Needle" if k % 2 == 0 else "LeafDark", 6, start=0.7 * k)
        for f in made:
            f.smooth = False


def bush_far(m):
    p = m.part("Bush_Far")
    p.blob((0, 0.5, 0), (1.6, 1.1, 1.4), "Leaf", 1, 0.15)
    p.blob((0.5, 0.4, 0.3), (1.0, 0.8, 1.0), "LeafDark", 1, 0.15)
    p.blob((-0.5, 0.35, -0.2), (1.0, 0.7, 0.9), "Leaf", 1, 0.15)
    grounded(p)


def rock_far(m):
    p = m.part("Rock_Far")
    p.blob((0, 0.45, 0), (1.9, 1.3, 1.6), "Rock", 2, 0.12)
    grounded(p)


ALL = dict(buildings.ALL)
ALL.update({"Wall": wall, "Fence": fence, "TreeBroadleaf": tree_broadleaf,
            "TreeConifer": tree_conifer, "Bush": bush, "Rock": rock, "RockSlab": rock_slab,
            "Pole": pole, "Crate": crate, "SandbagWall": sandbags, "TyrePile": tyres,
            "GrassTuft": grass_tuft, "TreeBroadleaf_Far": tree_broadleaf_far,
            "TreeConifer_Far": tree_conifer_far, "Bush_Far": bush_far, "Rock_Far": rock_far})
