"""The industrial kit of the factory yard: a production hall with loading doors, a brick
chimney, a pipe rack that tiles along x, a rail track that tiles along x, a gantry crane that
straddles a track, shipping containers (two paints and a stack of three). One node each, origin
at the ground centre, front (doors) towards +z; low-poly: boxes and a few coarse turnings."""
from common import PALETTE, rot

# Paints the rest of the kit has no use for.
PALETTE.update({
    "Cladding": (0.46, 0.49, 0.50), "CladdingDark": (0.30, 0.33, 0.35),
    "Roller": (0.55, 0.52, 0.44), "Hazard": (0.78, 0.58, 0.05), "CraneYellow": (0.80, 0.56, 0.04),
    "ContainerRed": (0.46, 0.13, 0.08), "ContainerBlue": (0.10, 0.22, 0.42),
    "ContainerGreen": (0.16, 0.30, 0.18), "Ballast": (0.36, 0.34, 0.31), "Sleeper": (0.20, 0.15, 0.11),
    "PipeGrey": (0.58, 0.60, 0.60), "PipeRed": (0.50, 0.14, 0.10),
})

HALL_W, HALL_D, HALL_EAVE, HALL_RIDGE = 28.0, 16.0, 8.0, 9.6


def hall(m):
    """28 x 16 m of steel hall: a concrete base band, cladding with a ribbon of windows, a low
    gable roof with a skylight strip, two roller doors over a loading dock at the front."""
    p = m.part("Hall")
    w, d = HALL_W, HALL_D
    p.box((0, 0.6, 0), (w + 0.1, 1.2, d + 0.1), "Concrete")
    p.box((0, 1.2 + (HALL_EAVE - 1.2) / 2, 0), (w, HALL_EAVE - 1.2, d), "Cladding")
    for s in (-1, 1):  # window ribbons along both long sides, a dark band under the eaves
        p.box((0, 6.2, s * (d / 2 + 0.03)), (w - 2.0, 1.0, 0.06), "Glass")
        p.box((0, 7.7, s * (d / 2 + 0.04)), (w + 0.2, 0.6, 0.08), "CladdingDark")
    for x in (-w / 2 + 0.2, -4.7, 4.7, w / 2 - 0.2):  # columns of the frame show through
        for s in (-1, 1):
            p.box((x, HALL_EAVE / 2, s * (d / 2 + 0.08)), (0.4, HALL_EAVE, 0.16), "CladdingDark")
    # Gable ends and the roof, ridge along x.
    hd = d / 2
    for x0, x1 in ((-w / 2, -w / 2 + 0.01), (w / 2 - 0.01, w / 2)):
        p.prism([(-hd, HALL_EAVE), (hd, HALL_EAVE), (0, HALL_RIDGE)], "x", x0, x1, "Cladding")
    over, thick = 0.5, 0.25
    slope = (HALL_RIDGE - HALL_EAVE) / hd
    for s in (-1, 1):
        lo_z, lo_y = s * (hd + over), HALL_EAVE - over * slope
        p.prism([(0, HALL_RIDGE + thick), (lo_z, lo_y + thick), (lo_z, lo_y), (0, HALL_RIDGE)],
                "x", -w / 2 - over, w / 2 + over, "CladdingDark")
    p.box((0, HALL_RIDGE + thick + 0.2, 0), (w - 4.0, 0.4, 1.6), "Glass")  # skylight
    for x in (-9.0, 9.0):  # roof vents
        p.cyl((x, HALL_RIDGE + 0.6, -3.0), 0.5, 1.4, "y", "Metal", 8)
    # Front: two roller doors with hazard-striped frames, a dock and its bumpers.
    z = d / 2
    for x in (-6.5, 6.5):
        p.box((x, 3.7, z + 0.04), (5.0, 5.0, 0.08), "Roller")
        for y in (1.9, 3.1, 4.3, 5.5):
            p.box((x, y, z + 0.09), (5.0, 0.08, 0.04), "CladdingDark")
        for sx in (-1, 1):
            p.box((x + sx * 2.65, 3.6, z + 0.1), (0.3, 5.4, 0.2), "Hazard")
        p.box((x, 6.45, z + 0.1), (5.6, 0.3, 0.2), "Hazard")
        p.box((x, 6.9, z + 1.2), (6.0, 0.15, 2.4), "CladdingDark")  # canopy
    p.box((0, 0.6, z + 1.6), (20.0, 1.2, 3.2), "Concrete")  # dock
    for x in (-8.5, -4.5, 4.5, 8.5):
        p.box((x, 0.7, z + 3.25), (0.5, 0.5, 0.15), "Rubber")
    p.box((0, 1.3, z + 0.03), (1.0, 2.2, 0.06), "DarkGrey")  # man door between
    # Back: a side door and a lean-to for the compressors.
    p.box((w / 2 - 4.0, 1.1 + 1.2, -z - 0.03), (1.2, 2.2, 0.06), "DarkGrey")
    p.box((-w / 2 + 4.0, 1.5, -z - 1.5), (5.0, 3.0, 3.0), "Concrete")


def chimney(m):
    """A 32 m brick stack on a concrete plinth, tapering, with two banded rings and a cap."""
    p = m.part("Chimney")
    p.box((0, 1.0, 0), (4.6, 2.0, 4.6), "Concrete")
    p.lathe([(2.0, 0.0), (2.0, 2.0), (1.75, 2.0), (1.2, 31.0), (1.35, 31.0), (1.35, 32.0),
             (1.0, 32.0), (1.0, 30.0)], "y", (0, 0, 0), "Brick", 12)
    for y, h in ((22.0, 1.2), (27.5, 1.2)):
        r = 1.75 - (1.75 - 1.2) * (y - 2.0) / 29.0 + 0.06
        p.cyl((0, y, 0), r, h, "y", "White", 12)
    p.box((0, 2.6, 2.0), (1.2, 1.2, 0.5), "Metal")  # flue inlet
    for k in range(7):  # ladder rungs up one side
        p.box((0, 4.0 + k * 3.6, 1.75 - (0.55 * (2.0 + k * 3.6) / 29.0) + 0.12),
              (0.6, 0.08, 0.08), "Steel")


PIPE_LEN = 8.0


def pipe_rack(m):
    """8 m of pipe rack: the portal at -x repeats every 8 m; three pipes and a cable tray run
    along x at five metres and more."""
    p = m.part("PipeRack")
    x0 = -PIPE_LEN / 2 + 0.2
    for s in (-1, 1):
        p.box((x0, 3.0, s * 1.5), (0.3, 6.0, 0.3), "Steel")
        p.box((x0, 0.15, s * 1.5), (0.7, 0.3, 0.7), "Concrete")
    p.box((x0, 4.8, 0), (0.3, 0.3, 3.4), "Steel")
    p.box((x0, 5.9, 0), (0.3, 0.25, 3.4), "Steel")
    p.tube((x0, 3.2, -1.4), (x0, 4.7, 0.0), 0.08, "Steel", 4)  # knee brace
    for z, y, r, mat in ((-1.0, 5.3, 0.38, "PipeGrey"), (0.0, 5.2, 0.28, "PipeRed"),
                         (0.9, 5.15, 0.22, "PipeGrey")):
        p.cyl((0, y, z), r, PIPE_LEN, "x", mat, 8)
    p.box((0, 6.15, 0.6), (PIPE_LEN, 0.12, 0.9), "Metal")  # cable tray


RAIL_LEN = 20.0


def rail_track(m):
    """20 m of standard track along x on a ballast bed; sleepers every 0.65 m."""
    p = m.part("RailTrack")
    p.prism([(-1.9, 0.0), (1.9, 0.0), (1.2, 0.5), (-1.2, 0.5)], "x", -RAIL_LEN / 2,
            RAIL_LEN / 2, "Ballast")
    n = int(RAIL_LEN / 0.65)
    for i in range(n):
        x = -RAIL_LEN / 2 + 0.325 + i * 0.65
        p.box((x, 0.56, 0), (0.24, 0.14, 2.5), "Sleeper")
    for z in (-0.72, 0.72):
        p.box((0, 0.7, z), (RAIL_LEN, 0.14, 0.08), "Steel")
        p.box((0, 0.64, z), (RAIL_LEN, 0.03, 0.16), "Rust")


CRANE_SPAN, CRANE_HEIGHT = 22.0, 14.0


def gantry_crane(m):
    """A portal crane straddling a track that runs along x: legs at z = +-11, a box girder
    overhead at fourteen metres, a trolley and its hook block in the middle."""
    p = m.part("GantryCrane")
    hz = CRANE_SPAN / 2
    for sz in (-1, 1):
        z = sz * hz
        p.box((0, 0.5, z), (7.0, 1.0, 1.0), "CraneYellow")  # sill beam over the bogies
        for sx in (-1, 1):
            p.box((sx * 3.2, 0.35, z), (1.2, 0.7, 1.1), "DarkGrey")  # bogie
            p.box((sx * 2.6, CRANE_HEIGHT / 2 + 0.5, z), (0.7, CRANE_HEIGHT - 1.0, 0.7),
                  "CraneYellow", xf=rot("z", -sx * 8))
        p.box((0, 9.0, z), (4.0, 0.4, 0.4), "CraneYellow")  # tie between the legs
    for sx in (-1, 1):  # the two box girders
        p.box((sx * 1.2, CRANE_HEIGHT + 0.3, 0), (0.9, 1.6, CRANE_SPAN + 4.0), "CraneYellow")
        for z in (-hz - 1.2, hz + 1.2):
            p.box((sx * 1.2, CRANE_HEIGHT + 0.3 + 0.82, z), (0.92, 0.06, 1.2), "Hazard")
    p.box((0, CRANE_HEIGHT + 1.15, -hz - 1.0), (3.4, 0.2, 2.0), "Metal")  # walkway
    p.box((2.4, CRANE_HEIGHT - 1.6, hz - 2.0), (1.6, 2.0, 1.8), "White")  # cab
    p.box((2.4, CRANE_HEIGHT - 1.4, hz - 2.0 - 0.92), (1.4, 0.9, 0.04), "Glass")
    p.box((0, CRANE_HEIGHT + 1.6, 2.0), (3.0, 1.0, 2.6), "DarkGrey")  # trolley
    for sx in (-0.4, 0.4):
        p.box((sx, CRANE_HEIGHT - 3.0, 2.0), (0.05, 7.4, 0.05), "Steel")  # ropes
    p.box((0, CRANE_HEIGHT - 7.0, 2.0), (1.2, 0.8, 0.6), "Hazard")  # hook block


CONTAINER = (6.06, 2.59, 2.44)


def _container(p, centre, paint, yaw=0.0):
    """One 20 ft box at centre (its floor's middle): ribbed sides, corner posts, doors at +x."""
    from mathutils import Matrix
    w, h, d = CONTAINER
    xf = Matrix.Translation(centre) @ rot("y", yaw)

    def box(c, s, mat):
        p.box((0, 0, 0), s, mat, xf=xf @ Matrix.Translation(c))

    box((0, h / 2, 0), (w - 0.1, h - 0.1, d - 0.1), paint)
    for i in range(9):  # ribs of the corrugation on both long sides
        x = -w / 2 + 0.45 + i * (w - 0.9) / 8
        for s in (-1, 1):
            box((x, h / 2, s * (d / 2 - 0.02)), (0.22, h - 0.35, 0.06), paint)
    for sx in (-1, 1):
        for sz in (-1, 1):
            box((sx * (w / 2 - 0.08), h / 2, sz * (d / 2 - 0.08)), (0.16, h, 0.16), "DarkGrey")
    for y in (0.06, h - 0.06):
        box((0, y, 0), (w, 0.12, d), "DarkGrey")
    for sz in (-0.5, 0.5):  # door bars
        box((w / 2 + 0.01, h / 2, sz * 0.7), (0.04, h - 0.3, 0.06), "Steel")


def container(m):
    _container(m.part("Container"), (0, 0, 0), "ContainerRed")


def container_blue(m):
    _container(m.part("ContainerBlue"), (0, 0, 0), "ContainerBlue")


def container_stack(m):
    """Three boxes: two side by side and one across them, a little askew."""
    p = m.part("ContainerStack")
    d = CONTAINER[2] / 2 + 0.05
    _container(p, (0, 0, -d), "ContainerRed")
    _container(p, (0, 0, d), "ContainerGreen")
    _container(p, (0.3, CONTAINER[1], -0.4), "ContainerBlue", 4.0)


ALL = {"Hall": hall, "Chimney": chimney, "PipeRack": pipe_rack, "RailTrack": rail_track,
       "GantryCrane": gantry_crane, "Container": container, "ContainerBlue": container_blue,
       "ContainerStack": container_stack}
