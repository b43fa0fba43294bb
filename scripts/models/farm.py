"""Farm props for the open fields: a round hay bale lying on its side and a low stack of square
bales. One node each, origin at the ground centre, so they can be drawn instanced."""
import math

from mathutils import Matrix


def hay_bale(m):
    """A round bale, 1.5 m across and 1.2 m wide, lying along x; its flat faces show the roll."""
    p = m.part("HayBale")
    r, w = 0.75, 1.2
    p.lathe([(r * 0.55, -w / 2 - 0.01), (r * 0.93, -w / 2), (r, -w / 2 + 0.08),
             (r, w / 2 - 0.08), (r * 0.93, w / 2), (r * 0.55, w / 2 + 0.01)], "x", (0, r, 0),
            "Sand", 14)
    for s in (-1, 1):  # the darker core of each end
        p.cyl((s * (w / 2 + 0.005), r, 0), r * 0.55, 0.02, "x", "Canvas", 10)


def hay_stack(m):
    """Six square bales, four below and two above, as left at a field's corner."""
    p = m.part("HayStack")
    size = (1.1, 0.45, 0.5)
    for i in range(4):
        p.box((0, size[1] / 2, -0.78 + 0.52 * i), size, "Sand", 0.03)
    for i in range(2):
        p.box((0.02, size[1] * 1.5, -0.26 + 0.52 * i), size, "Sand", 0.03,
              xf=Matrix.Rotation(math.radians(4 * (i * 2 - 1)), 4, "Y"))
    # twine round each lower bale
    for i in range(4):
        for x in (-0.3, 0.3):
            p.box((x, size[1] / 2, -0.78 + 0.52 * i), (0.03, size[1] + 0.01, size[2] + 0.01),
                  "Canvas")


ALL = {"HayBale": hay_bale, "HayStack": hay_stack}
