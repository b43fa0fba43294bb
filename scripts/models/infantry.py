"""Infantry: a squad of three stylised soldiers on foot, each its own node (origin at its feet,
facing +z) so the game can sway them; two riflemen and one with a launcher on his shoulder. The
squad keeps to about a metre square, the footprint of the old stand-in. The wreck is what they
leave behind: helmets, rifles and packs as loose Debris_* nodes."""
from mathutils import Matrix, Vector

from common import rot

SQUAD = [((-0.3, 0, 0.12), 8, "rifle"), ((0.3, 0, 0.02), -6, "rifle"),
         ((0.0, 0, -0.32), 0, "launcher")]


def limb(p, top, length, pitch, size, mat, xf, yaw=0.0):
    """A tapered box hanging from `top`, swung forward by pitch degrees about x."""
    turn = rot("y", yaw) @ rot("x", -pitch)
    centre = Vector(top) + (turn @ Vector((0, -length / 2, 0)))
    p.box(xf @ centre, (size[0], length, size[1]), mat, xf=xf.to_3x3().to_4x4() @ turn,
          taper=(1.25, 1.2))


def soldier(m, p, base, yaw, kit, lod):
    xf = Matrix.Translation(base) @ rot("y", yaw)
    at = lambda v: xf @ Vector(v)  # noqa: E731
    turn = xf.to_3x3().to_4x4()
    if lod == 2:
        p.box(at((0, 0.72, 0)), (0.42, 1.44, 0.3), "Olive", xf=turn, taper=(1.1, 1.0))
        p.box(at((0, 1.58, 0)), (0.24, 0.26, 0.26), "DarkOlive", xf=turn)
        return
    for side, stride in ((-1, 18), (1, -12)):  # mid-stride
        limb(p, (side * 0.11, 0.92, 0), 0.84, stride, (0.15, 0.17), "Olive", xf)
        foot = Vector((side * 0.11, 0.92, 0)) + rot("x", -stride).to_3x3() @ Vector((0, -0.86, 0))
        p.box(at((foot.x, 0.055, foot.z + 0.05)), (0.13, 0.11, 0.28), "Rubber", xf=turn)
    p.box(at((0, 1.2, 0)), (0.4, 0.56, 0.24), "Olive", xf=turn, taper=(1.12, 1.0))
    if lod == 0:
        p.box(at((0, 1.2, 0.01)), (0.42, 0.4, 0.28), "DarkOlive", 0.02, xf=turn)  # vest
        p.box(at((0, 0.95, 0)), (0.38, 0.08, 0.26), "DarkGrey", xf=turn)  # belt
        p.box(at((0, 1.2, -0.2)), (0.32, 0.42, 0.16), "Canvas", 0.02, xf=turn)  # pack
        p.box(at((0, 1.5, 0)), (0.1, 0.08, 0.1), "Skin", xf=turn)  # neck
        p.blob(at((0, 1.6, 0.01)), (0.2, 0.24, 0.22), "Skin", 1, 0.03)
    else:
        p.box(at((0, 1.6, 0.01)), (0.19, 0.23, 0.21), "Skin", xf=turn)
    p.lathe([(0.145, 0), (0.14, 0.07), (0.1, 0.13), (0, 0.155)], "y", at((0, 1.64, 0)),
                 "DarkOlive", 9 if lod == 0 else 5)
    if kit == "rifle":
        limb(p, (-0.23, 1.42, 0), 0.3, 35, (0.1, 0.1), "Olive", xf, -15)
        limb(p, (0.23, 1.42, 0), 0.3, 25, (0.1, 0.1), "Olive", xf, 10)
        gun = p
        # Held across the chest, muzzle forward and to the left.
        aim = turn @ rot("y", -35) @ rot("x", 10)
        gun.box(at((0.0, 1.18, 0.28)), (0.05, 0.09, 0.78), "DarkGrey", xf=aim)
        if lod == 0:
            gun.box(at((0.02, 1.1, 0.3)), (0.04, 0.14, 0.05), "DarkGrey", xf=aim)  # magazine
    else:
        limb(p, (-0.23, 1.42, 0), 0.3, 60, (0.1, 0.1), "Olive", xf)
        limb(p, (0.23, 1.42, 0), 0.3, 10, (0.1, 0.1), "Olive", xf)
        p.lathe([(0.05, -0.45), (0.05, 0.45), (0.07, 0.5), (0.07, 0.72), (0, 0.85)], "z",
                   at((0.16, 1.52, 0)), "Olive", 8 if lod == 0 else 5, xf=turn @ rot("x", -4))


def squad(m):
    if m.wreck:
        # Left on the ground: the kit lies flat, scattered about the squad's footprint.
        for i, ((x, _, z), yaw, kit) in enumerate(SQUAD):
            base = (x, 0.0, z)
            helmet = m.part(f"Debris_Helmet_{i + 1}", (x + 0.15, 0.07, z))
            helmet.lathe([(0.145, 0), (0.14, 0.07), (0.1, 0.13), (0, 0.155)], "y",
                         (x + 0.15, 0, z), "Soot", 9)
            gun = m.part(f"Debris_{'Rifle' if kit == 'rifle' else 'Launcher'}_{i + 1}", base)
            if kit == "rifle":
                gun.box((x, 0.025, z), (0.05, 0.05 + 0.04, 0.78), "DarkGrey",
                        xf=rot("y", yaw + 60) @ rot("z", 90))
            else:
                gun.cyl((x - 0.2, 0.07, z), 0.05, 1.0, "z", "Burnt", 8, xf=rot("y", 80))
            pack = m.part(f"Debris_Pack_{i + 1}", (x - 0.1, 0.1, z + 0.3))
            pack.box((x - 0.1, 0.08, z + 0.3), (0.32, 0.16, 0.42), "Ash", 0.02,
                     xf=rot("y", 20 * (i - 1)))
        hull = m.part("Hull")
        hull.blob((0, 0.0, 0), (1.3, 0.04, 1.2), "Burnt", 1, 0.2)  # scorched patch
        return
    for i, (base, yaw, kit) in enumerate(SQUAD):
        p = m.part(f"Soldier_{i + 1}", base)
        soldier(m, p, base, yaw, kit, m.lod)
