"""The four charges a strike drone carries at its nose, each with its origin at the mount point
and its nose along +z, sized after the ammunition templates: three finned rounds (fragmentation,
shaped charge, thermobaric) and a hand grenade."""
import math

from common import rot


def round_(m, tube_r, span, body, nose, band):
    """body: (radius, z0, z1); nose: turned profile from the body's front to the fuze tip."""
    p = m.part("Body")
    p.lathe([(tube_r * 1.15, -0.05), (tube_r, -0.045), (tube_r, 0.17)], "z", (0, 0, 0), "DarkGrey",
            12)
    for k in range(2):
        p.box((0, 0, -0.035), (0.004, span, 0.04), "DarkGrey", xf=rot("z", 45 + 90 * k))
    r, z0, z1 = body
    prof = [(tube_r, z0 - 0.012), (r, z0), (r, z1)] + nose
    p.lathe(prof, "z", (0, 0, 0), "Warhead", 16)
    p.cyl((0, 0, z0 + 0.03), r * 1.01, 0.012, "z", band, 16)  # painted band


def og7(m):
    round_(m, 0.0175, 0.1, (0.0225, 0.17, 0.34),
           [(0.021, 0.38), (0.016, 0.415), (0.0075, 0.44), (0.007, 0.495), (0.004, 0.5), (0, 0.5)],
           "Brass")


def pg7vs(m):
    round_(m, 0.02, 0.12, (0.0425, 0.17, 0.29),
           [(0.03, 0.36), (0.012, 0.44), (0.008, 0.45), (0.008, 0.505), (0, 0.51)], "Rubber")


def tbg7b(m):
    # A long blunt can rather than a cone.
    round_(m, 0.02, 0.12, (0.045, 0.17, 0.4),
           [(0.043, 0.42), (0.036, 0.44), (0.02, 0.455), (0.008, 0.46), (0.008, 0.505), (0, 0.51)],
           "Accent")


def rgd5(m):
    p = m.part("Body")
    prof = [(0, 0.015)] + [(0.029 * math.sin(math.pi * k / 8), 0.05 - 0.035 *
                            math.cos(math.pi * k / 8)) for k in range(1, 8)] + [(0.01, 0.085)]
    p.lathe(prof, "z", (0, 0, 0), "Warhead", 12)
    p.cyl((0, 0, 0.095), 0.009, 0.02, "z", "Steel", 8)  # fuse
    p.box((0, 0.02, 0.072), (0.012, 0.004, 0.06), "Steel", xf=rot("x", 12))  # lever
    for k in range(6):  # pull ring
        a0, a1 = 2 * math.pi * k / 6, 2 * math.pi * (k + 1) / 6
        p.tube((0.012 + 0.01 * math.cos(a0), 0, 0.1 + 0.01 * math.sin(a0)),
               (0.012 + 0.01 * math.cos(a1), 0, 0.1 + 0.01 * math.sin(a1)), 0.0012, "Steel", 3)


ALL = {"OG7": og7, "PG7VS": pg7vs, "TBG7B": tbg7b, "RGD5": rgd5}
