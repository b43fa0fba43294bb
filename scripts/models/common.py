"""Shared helpers for the model scripts: parts built in game axes (x right, y up, z forward,
metres), named nodes with their own origins, shared materials, and the glTF export.

Blender is z-up with the front at -y; the exporter turns that into glTF's y-up, so a point
(x, y, z) of the game is built at (x, -z, y) here and comes back out as (x, y, z)."""
import math
import os
import random

import bmesh
import bpy
from mathutils import Matrix, Vector

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Assets", "Resources",
                   "Models")

# Name: base colour, roughness, metallic. Wreck builds swap these for burnt tones.
PALETTE = {
    "Olive": (0.26, 0.30, 0.15), "DarkOlive": (0.16, 0.19, 0.10), "Sand": (0.55, 0.46, 0.28),
    "Grey": (0.34, 0.37, 0.36), "DarkGrey": (0.12, 0.13, 0.13), "Rubber": (0.035, 0.035, 0.035),
    "Steel": (0.30, 0.30, 0.30), "Glass": (0.10, 0.16, 0.22), "Light": (0.95, 0.92, 0.75),
    "RedLight": (0.7, 0.05, 0.03), "White": (0.80, 0.80, 0.77), "Canvas": (0.33, 0.32, 0.20),
    "Skin": (0.62, 0.45, 0.33), "Carbon": (0.05, 0.05, 0.055), "Motor": (0.22, 0.22, 0.25),
    "Accent": (0.80, 0.30, 0.05), "PropGrey": (0.10, 0.10, 0.11), "Strap": (0.55, 0.08, 0.06),
    "Lens": (0.02, 0.02, 0.03), "Burnt": (0.045, 0.040, 0.036), "Soot": (0.09, 0.08, 0.07),
    "Rust": (0.24, 0.11, 0.05), "Ash": (0.20, 0.19, 0.18), "Foam": (0.75, 0.75, 0.72),
    "Brass": (0.55, 0.42, 0.16), "Explosive": (0.30, 0.32, 0.22), "Warhead": (0.20, 0.24, 0.14),
    "Plaster": (0.72, 0.66, 0.55), "Brick": (0.48, 0.22, 0.14), "RoofTile": (0.42, 0.14, 0.08),
    "Concrete": (0.52, 0.52, 0.50), "Wood": (0.40, 0.27, 0.15), "DarkWood": (0.24, 0.16, 0.09),
    "BarnRed": (0.45, 0.10, 0.07), "Metal": (0.40, 0.42, 0.43), "Bark": (0.22, 0.15, 0.09),
    "Leaf": (0.16, 0.32, 0.08), "LeafDark": (0.10, 0.22, 0.07), "Needle": (0.07, 0.20, 0.10),
    "Rock": (0.40, 0.39, 0.36), "RockDark": (0.30, 0.29, 0.27), "Sandbag": (0.50, 0.44, 0.30),
    "Frame": (0.85, 0.84, 0.80), "Insulator": (0.35, 0.55, 0.35),
    "Grass": (0.17, 0.30, 0.07),
}
METAL = {"Steel", "Motor", "Brass", "Metal"}
EMIT = {"Light", "RedLight"}
BURNT_OF = {"Glass": "Soot", "Light": "Soot", "RedLight": "Soot", "Rubber": "Ash",
            "Canvas": "Ash", "Steel": "Rust", "Skin": "Soot"}


def game(x, y, z):
    return Vector((x, -z, y))


def material(name):
    if name in bpy.data.materials:
        return bpy.data.materials[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    if name == "PropDisc":
        bsdf.inputs["Base Color"].default_value = (0.05, 0.05, 0.05, 1)
        bsdf.inputs["Alpha"].default_value = 0.28
        m.blend_method = "BLEND"
        m.diffuse_color = (0.05, 0.05, 0.05, 0.28)
        return m
    r, g, b = PALETTE[name]
    bsdf.inputs["Base Color"].default_value = (r, g, b, 1)
    bsdf.inputs["Roughness"].default_value = 0.45 if name in METAL else 0.85
    bsdf.inputs["Metallic"].default_value = 0.6 if name in METAL else 0.0
    if name in EMIT:
        bsdf.inputs["Emission"].default_value = (r, g, b, 1)
    m.diffuse_color = (r, g, b, 1)
    return m


class Part:
    """One node's geometry, gathered in game axes; `pivot` is the node's origin in the model."""

    def __init__(self, model, name, pivot=(0, 0, 0), parent=None):
        self.model, self.name, self.pivot, self.parent = model, name, Vector(pivot), parent
        self.bm = bmesh.new()
        self.mats = []
        model.parts.append(self)

    def _mat(self, name):
        name = self.model.paint(name)
        if name not in self.mats:
            self.mats.append(name)
        return self.mats.index(name)

    def add(self, verts, faces, mat, xf=None, jitter=0.0):
        """Adds faces over verts given in game axes; xf (a 4x4 Matrix in game axes) moves them."""
        vs = []
        for v in verts:
            p = Vector(v)
            if xf is not None:
                p = xf @ p
            if jitter:
                p += Vector([self.model.rng.uniform(-jitter, jitter) for _ in range(3)])
            vs.append(self.bm.verts.new(game(*p)))
        idx = self._mat(mat)
        made = []
        for f in faces:
            face = self.bm.faces.new([vs[i] for i in f])
            face.material_index = idx
            face.smooth = True
            made.append(face)
        return made

    def box(self, centre, size, mat, bevel=0.0, xf=None, taper=None):
        """A box; taper=(sx, sz) scales its top face, for sloped sides."""
        hx, hy, hz = (s / 2 for s in size)
        tx, tz = taper or (1, 1)
        v = [(-hx, -hy, -hz), (hx, -hy, -hz), (hx, -hy, hz), (-hx, -hy, hz),
             (-hx * tx, hy, -hz * tz), (hx * tx, hy, -hz * tz), (hx * tx, hy, hz * tz),
             (-hx * tx, hy, hz * tz)]
        f = [(0, 1, 2, 3), (7, 6, 5, 4), (0, 4, 5, 1), (1, 5, 6, 2), (2, 6, 7, 3), (3, 7, 4, 0)]
        m = Matrix.Translation(centre) @ (xf or Matrix())
        faces = self.add(v, f, mat, m)
        bmesh.ops.recalc_face_normals(self.bm, faces=faces)
        if bevel > 0 and self.model.lod == 0:
            edges = list(dict.fromkeys(e for face in faces for e in face.edges))
            bmesh.ops.bevel(self.bm, geom=edges, offset=bevel, segments=1, affect="EDGES",
                            profile=0.5, clamp_overlap=True)
        return faces

    def prism(self, profile, axis, a0, a1, mat, xf=None, scale_end=1.0):
        """Extrudes a 2D outline between a0 and a1 along axis 'x' (outline in z, y),
        'z' (outline in x, y) or 'y' (outline in x, z); scale_end shrinks the far end."""
        n = len(profile)
        v = []
        for a, s in ((a0, 1.0), (a1, scale_end)):
            for p, q in profile:
                p, q = p * s, q * s
                v.append((a, q, p) if axis == "x" else (p, q, a) if axis == "z" else (p, a, q))
        f = [tuple(range(n - 1, -1, -1)), tuple(range(n, 2 * n))]
        f += [(i, (i + 1) % n, n + (i + 1) % n, n + i) for i in range(n)]
        faces = self.add(v, f, mat, xf)
        bmesh.ops.recalc_face_normals(self.bm, faces=faces)
        return faces

    def lathe(self, profile, axis, centre, mat, segs=12, xf=None, start=0.0, closed=False):
        """Turns (radius, distance) pairs about an axis through centre; radius 0 makes a tip.
        closed joins the last pair back to the first (a ring: tyres) instead of capping."""
        c = Vector(centre)
        rings = []
        for r, d in profile:
            if r <= 1e-6:
                rings.append([(0, 0, d)])
            else:
                rings.append([(r * math.cos(start + 2 * math.pi * i / segs),
                               r * math.sin(start + 2 * math.pi * i / segs), d)
                              for i in range(segs)])
        verts, faces, base = [], [], []
        for ring in rings:
            base.append(len(verts))
            verts += ring
        links = [(k, k + 1) for k in range(len(rings) - 1)] + ([(len(rings) - 1, 0)] if closed else [])
        for ka, kb in links:
            a, b = rings[ka], rings[kb]
            ia, ib = base[ka], base[kb]
            if len(a) == 1 and len(b) == 1:
                continue
            for i in range(segs):
                j = (i + 1) % segs
                if len(a) == 1:
                    faces.append((ia, ib + j, ib + i))
                elif len(b) == 1:
                    faces.append((ia + i, ia + j, ib))
                else:
                    faces.append((ia + i, ia + j, ib + j, ib + i))
        if len(rings[0]) > 1 and not closed:
            faces.append(tuple(range(segs - 1, -1, -1)))
        if len(rings[-1]) > 1 and not closed:
            faces.append(tuple(base[-1] + i for i in range(segs)))
        turn = {"z": Matrix(), "x": Matrix.Rotation(math.pi / 2, 4, "Y"),
                "y": Matrix.Rotation(-math.pi / 2, 4, "X")}[axis]
        made = self.add(verts, faces, mat, Matrix.Translation(c) @ (xf or Matrix()) @ turn)
        bmesh.ops.recalc_face_normals(self.bm, faces=made)
        return made

    def cyl(self, centre, radius, length, axis, mat, segs=12, r2=None, xf=None):
        r2 = radius if r2 is None else r2
        return self.lathe([(radius, -length / 2), (r2, length / 2)], axis, centre, mat, segs, xf)

    def tube(self, p0, p1, radius, mat, segs=6):
        """A rod from p0 to p1."""
        a, b = Vector(p0), Vector(p1)
        d = b - a
        rot = Vector((0, 0, 1)).rotation_difference(d.normalized()).to_matrix().to_4x4()
        return self.lathe([(radius, 0), (radius, d.length)], "z", a, mat, segs, rot)

    def blob(self, centre, size, mat, subdiv=2, jitter=0.12):
        """A lumpy ball (canopies, bushes, rocks): an icosphere nudged by the model's seed;
        subdiv 1 is the bare 20-face solid, each step four times that."""
        tmp = bmesh.new()
        bmesh.ops.create_icosphere(tmp, subdivisions=subdiv, radius=1.0)
        verts = [tuple(v.co) for v in tmp.verts]
        index = {v: i for i, v in enumerate(tmp.verts)}
        faces = [tuple(index[v] for v in f.verts) for f in tmp.faces]
        tmp.free()
        rng = self.model.rng
        sx, sy, sz = (s / 2 for s in size)
        verts = [(x * sx * (1 + rng.uniform(-jitter, jitter)), y * sy * (1 + rng.uniform(-jitter, jitter)),
                  z * sz * (1 + rng.uniform(-jitter, jitter))) for x, y, z in verts]
        made = self.add(verts, faces, mat, Matrix.Translation(centre))
        bmesh.ops.recalc_face_normals(self.bm, faces=made)
        for f in made:
            f.smooth = False
        return made


def rot(axis, degrees):
    """A rotation in game axes ('x' pitches the nose down for positive degrees)."""
    return {"x": Matrix.Rotation(math.radians(degrees), 4, "X"),
            "y": Matrix.Rotation(math.radians(degrees), 4, "Y"),
            "z": Matrix.Rotation(math.radians(degrees), 4, "Z")}[axis]


class Model:
    """Collects the parts of one exported file; paint() swaps colours in a wreck."""

    def __init__(self, name, lod=0, wreck=False, seed=1):
        self.name, self.lod, self.wreck = name, lod, wreck
        self.rng = random.Random(seed)
        self.parts = []
        self.empties = []

    def paint(self, mat):
        if not self.wreck or mat in ("Burnt", "Soot", "Rust", "Ash"):
            return mat
        if mat in BURNT_OF:
            return BURNT_OF[mat]
        # Paint burns unevenly: each panel comes out charred, sooty or rusted.
        return self.rng.choice(("Burnt", "Burnt", "Soot", "Rust"))

    def part(self, name, pivot=(0, 0, 0), parent=None):
        return Part(self, name, pivot, parent)

    def empty(self, name, pos, parent=None):
        self.empties.append((name, Vector(pos), parent))

    def export(self, subdir, filename=None, scorch=0.0):
        clear()
        root = bpy.data.objects.new(self.name, None)
        bpy.context.collection.objects.link(root)
        objects = {}
        for p in self.parts:
            if scorch:
                for v in p.bm.verts:
                    v.co += Vector([self.rng.uniform(-scorch, scorch) for _ in range(3)])
            bmesh.ops.remove_doubles(p.bm, verts=p.bm.verts, dist=1e-5)
            for v in p.bm.verts:
                v.co -= game(*p.pivot)
            mesh = bpy.data.meshes.new(p.name)
            p.bm.to_mesh(mesh)
            p.bm.free()
            for m in p.mats:
                mesh.materials.append(material(m))
            mesh.use_auto_smooth = True
            mesh.auto_smooth_angle = math.radians(32)
            obj = bpy.data.objects.new(p.name, mesh)
            bpy.context.collection.objects.link(obj)
            objects[p.name] = (obj, p)
        for name, pos, parent in self.empties:
            obj = bpy.data.objects.new(name, None)
            bpy.context.collection.objects.link(obj)
            objects[name] = (obj, type("E", (), {"pivot": pos, "parent": parent}))
        for name, (obj, p) in objects.items():
            parent = objects[p.parent][0] if p.parent else root
            offset = objects[p.parent][1].pivot if p.parent else Vector()
            obj.parent = parent
            obj.location = game(*(p.pivot - offset))
        path = os.path.join(OUT, subdir, (filename or self.name) + ".glb")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        bpy.ops.object.select_all(action="DESELECT")
        bpy.ops.export_scene.gltf(
            filepath=path, export_format="GLB", export_yup=True, export_apply=True,
            use_selection=False, export_cameras=False, export_lights=False,
            export_texcoords=False, export_normals=True, export_tangents=False,
            export_materials="EXPORT", export_colors=False, export_extras=False,
            export_animations=False, export_skins=False, export_morph=False)
        return path


def clear():
    for obj in list(bpy.data.objects):
        bpy.data.objects.remove(obj)
    for mesh in list(bpy.data.meshes):
        bpy.data.meshes.remove(mesh)


def axle_names(count):
    """Front to back: F, M1, M2..., R; each with L (-x) and R (+x)."""
    return ["F"] + [f"M{i}" for i in range(1, count - 1)] + ["R"]


def wheel(part, centre, r, width, hub="DarkGrey", lod=0):
    """A tyre with a rim and a hub cap, turning about x; a flat of the polygon meets the ground."""
    segs = (14, 8, 6)[lod]
    start = -math.pi / 2 - math.pi / segs
    r /= math.cos(math.pi / segs)
    w = width / 2
    if lod < 2:
        part.lathe([(0.6 * r, -w), (0.9 * r, -w), (r, -0.55 * w), (r, 0.55 * w), (0.9 * r, w),
                    (0.6 * r, w)], "x", centre, "Rubber", segs, start=start)
        part.cyl(centre, 0.58 * r, width * 1.04, "x", hub, segs)
    else:
        part.lathe([(r, -w), (r, w)], "x", centre, "Rubber", segs, start=start)
    if lod == 0:
        part.cyl(centre, 0.18 * r, width * 1.12, "x", "Steel", 6)


def wheels(m, axles, xs, r, width, hub, hull, debris=()):
    """Wheel nodes named Wheel_<axle><side>, origins on their axles; at the far level they join
    the hull, and in a wreck the listed ones come loose as Debris_Wheel_<axle><side>."""
    names = axle_names(len(axles))
    for a, z in zip(names, axles):
        for side, x in (("L", -xs), ("R", xs)):
            key = a + side
            c = (x, r, z)
            if m.wreck:
                loose = key in debris
                p = m.part("Debris_Wheel_" + key, c) if loose else hull
                k = 1 if loose else 0.85  # tyres burnt down to the rims
                wheel(p, (x, r * k, z), r * k, width, hub, 1)
            elif m.lod == 2:
                wheel(hull, c, r, width, hub, 2)
            else:
                wheel(m.part("Wheel_" + key, c), c, r, width, hub, m.lod)


def slab(part, a, b, t0, t1, x0, x1, mat, out=0.012, thick=0.02):
    """A thin pane lying on the sloped line a-b (points in z, y), between x0 and x1: glass on a
    windscreen, a plate on a glacis. The outside lies clockwise of a->b (z right, y up)."""
    a, b = Vector(a), Vector(b)
    d = b - a
    n = Vector((d.y, -d.x)).normalized()
    p0, p1 = a + d * t0 + n * out, a + d * t1 + n * out
    q0, q1 = p0 - n * thick, p1 - n * thick
    part.prism([tuple(p0), tuple(p1), tuple(q1), tuple(q0)], "x", x0, x1, mat)
