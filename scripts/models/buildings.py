"""Buildings of the props kit: a house with a pitched roof, a two-storey block and a barn. Origin
at the ground centre, front (door side) towards +z, sizes in metres."""


def window(p, centre, w, h, face, glass="Glass", frame="Frame"):
    """A pane in a frame on a wall facing face ('+z', '-z', '+x', '-x'); centre on the wall."""
    x, y, z = centre
    s = 1 if face[0] == "+" else -1
    if face[1] == "z":
        p.box((x, y, z + s * 0.02), (w + 0.16, h + 0.16, 0.06), frame)
        p.box((x, y, z + s * 0.05), (w, h, 0.02), glass)
        p.box((x, y - h / 2 - 0.1, z + s * 0.09), (w + 0.24, 0.06, 0.14), frame)  # sill
    else:
        p.box((x + s * 0.02, y, z), (0.06, h + 0.16, w + 0.16), frame)
        p.box((x + s * 0.05, y, z), (0.02, h, w), glass)
        p.box((x + s * 0.09, y - h / 2 - 0.1, z), (0.14, 0.06, w + 0.24), frame)


def gable(p, x0, x1, depth, eave, ridge, wall, roof, over=0.4, thick=0.15):
    """Gable ends between x0 and x1 in the wall paint, and two roof slopes with an overhang."""
    d = depth / 2
    p.prism([(-d, eave), (d, eave), (0, ridge)], "x", x0, x1, wall)
    slope = (ridge - eave) / d
    lo_z, lo_y = d + over, eave - over * slope
    for s in (-1, 1):
        p.prism([(0, ridge + thick), (s * lo_z, lo_y + thick), (s * lo_z, lo_y), (0, ridge)],
                "x", x0 - over, x1 + over, roof)


def house(m):
    p = m.part("House")
    w, d, h = 8.0, 6.5, 2.9
    p.box((0, 0.15, 0), (w + 0.2, 0.3, d + 0.2), "Concrete")  # plinth
    p.box((0, 0.3 + h / 2, 0), (w, h, d), "Plaster")
    gable(p, -w / 2, w / 2, d, 0.3 + h, 5.1, "Plaster", "RoofTile")
    p.box((2.2, 5.0, -0.9), (0.6, 1.6, 0.6), "Brick")  # chimney
    p.box((2.2, 5.82, -0.9), (0.72, 0.08, 0.72), "Concrete")
    # Front: a door under a little canopy between two windows.
    p.box((0, 1.35, d / 2 + 0.03), (1.0, 2.1, 0.06), "DarkWood")
    p.box((0, 2.55, d / 2 + 0.4), (1.6, 0.08, 0.8), "RoofTile")
    p.box((0, 0.38, d / 2 + 0.45), (1.4, 0.16, 0.8), "Concrete")  # step
    for x in (-2.3, 2.3):
        window(p, (x, 1.9, d / 2), 1.2, 1.2, "+z")
        window(p, (x, 1.9, -d / 2), 1.2, 1.2, "-z")
    for s in (-1, 1):
        window(p, (s * w / 2, 1.9, 0.8), 1.0, 1.2, ("+" if s > 0 else "-") + "x")
        window(p, (s * w / 2, 4.0, 0), 0.6, 0.6, ("+" if s > 0 else "-") + "x")


def block(m):
    p = m.part("Block")
    w, d, h = 12.0, 7.0, 6.6
    p.box((0, h / 2, 0), (w, h, d), "Concrete")
    p.box((0, 0.2, 0), (w + 0.1, 0.4, d + 0.1), "DarkGrey")  # plinth
    p.box((0, 3.3, 0), (w + 0.1, 0.2, d + 0.1), "Plaster")  # floor band
    for s in (-1, 1):  # parapet
        p.box((0, h + 0.25, s * (d / 2 - 0.1)), (w, 0.5, 0.2), "Plaster")
        p.box((s * (w / 2 - 0.1), h + 0.25, 0), (0.2, 0.5, d - 0.4), "Plaster")
    for y in (1.7, 4.9):
        for i in range(5):
            x = -4.8 + 2.4 * i
            if not (y < 3 and i == 2):
                window(p, (x, y, d / 2), 1.3, 1.4, "+z")
            window(p, (x, y, -d / 2), 1.3, 1.4, "-z")
        for s in (-1, 1):
            for z in (-1.6, 1.6):
                window(p, (s * w / 2, y, z), 1.2, 1.4, ("+" if s > 0 else "-") + "x")
    p.box((0, 1.15, d / 2 + 0.03), (1.6, 2.3, 0.06), "DarkGrey")  # entrance
    p.box((0, 2.6, d / 2 + 0.6), (2.4, 0.15, 1.2), "Concrete")  # canopy
    p.box((0, 0.45, d / 2 + 0.6), (2.2, 0.1, 1.2), "Concrete")
    p.box((2.4, 4.2, d / 2 + 0.55), (1.8, 0.12, 1.1), "Concrete")  # balcony
    p.box((2.4, 4.7, d / 2 + 1.08), (1.8, 0.9, 0.05), "Metal")
    for x in (-4.8, 4.8):
        p.box((x, 3.9, -d / 2 - 0.25), (0.8, 0.5, 0.4), "White")  # air conditioners
    p.box((-3.5, h + 1.1, -1.0), (2.2, 2.2, 2.4), "Plaster")  # roof stair house
    p.cyl((3.0, h + 0.9, 0.5), 0.8, 1.4, "y", "Metal", 10)  # water tank


def barn(m):
    p = m.part("Barn")
    w, d, h = 7.0, 10.0, 3.6
    p.box((0, h / 2, 0), (w, h, d), "BarnRed")
    p.box((0, 0.2, 0), (w + 0.06, 0.4, d + 0.06), "Concrete")
    # Gables face the front and back: build them along z by swapping the roles of x and z.
    hw = w / 2
    ridge = 6.4
    p.prism([(-hw, h), (hw, h), (0, ridge)], "z", -d / 2, d / 2, "BarnRed")
    slope = (ridge - h) / hw
    over = 0.5
    for s in (-1, 1):
        p.prism([(0, ridge + 0.15), (s * (hw + over), h - over * slope + 0.15),
                 (s * (hw + over), h - over * slope), (0, ridge)], "z", -d / 2 - over,
                d / 2 + over, "Metal")
    # Big double door with braces, a loft door above it.
    z = d / 2 + 0.04
    for s in (-1, 1):
        p.box((s * 0.8, 1.4, z), (1.6, 2.8, 0.08), "DarkWood")
        p.box((s * 0.8, 1.4, z + 0.06), (0.12, 2.9, 0.05), "Frame", xf=_brace(s))
        p.box((s * 0.8, 2.8, z + 0.06), (1.6, 0.12, 0.05), "Frame")
        p.box((s * 0.8, 0.05, z + 0.06), (1.6, 0.12, 0.05), "Frame")
    p.box((0, 4.6, z), (1.2, 1.1, 0.08), "DarkWood")
    p.box((0, 4.6, z + 0.05), (1.36, 1.26, 0.04), "Frame")
    p.box((0, 5.6, z + 0.6), (0.12, 0.12, 1.2), "DarkWood")  # hay hoist beam
    for zz in (-3.0, 0.0, 3.0):
        for s in (-1, 1):
            window(p, (s * w / 2, 2.4, zz), 0.8, 0.6, ("+" if s > 0 else "-") + "x", "Glass",
                   "Frame")
    p.box((0, 1.1, -d / 2 - 0.03), (1.0, 2.2, 0.06), "DarkWood")  # back door


def _brace(s):
    from common import rot
    return rot("z", s * 30)


ALL = {"House": house, "Block": block, "Barn": barn}
