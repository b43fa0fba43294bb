"""Renders views of the exported models (read back from the .glb files) for contact sheets:
one PNG per model and view into the folder given after --. scripts/models/compose.py then lays
them out with labels. Workbench, offscreen:

    blender -b --factory-startup --python-exit-code 1 -P scripts/models/sheets.py -- /tmp/models
"""
import math
import os
import sys

import bpy
import numpy
from mathutils import Vector

if not hasattr(numpy, "bool"):  # this Blender's glTF importer still spells it the old way
    numpy.bool = bool

HERE = os.path.dirname(os.path.abspath(__file__))
MODELS = os.path.join(HERE, "..", "..", "Assets", "Resources", "Models")
# Directions to the camera in game axes (x right, y up, z front).
VIEWS = {"3q": (-1.0, 0.8, 1.2), "front": (0, 0.05, 1), "top": (0, 1, -0.02), "side": (-1, 0.05, 0),
         "rear": (0.9, 0.7, -1.1), "under": (0.3, 0.6, 1.2)}
SIZE = (480, 360)


def setup():
    sc = bpy.context.scene
    sc.render.engine = "BLENDER_WORKBENCH"
    sc.render.resolution_x, sc.render.resolution_y = SIZE
    sc.render.film_transparent = False
    sh = sc.display.shading
    sh.light = "STUDIO"
    sh.color_type = "MATERIAL"
    sh.show_cavity = True
    sh.cavity_type = "WORLD"
    sh.show_object_outline = True
    sh.show_shadows = True
    sc.view_settings.view_transform = "Standard"
    sc.view_settings.exposure = 1.3
    sh.cavity_ridge_factor = 1.5
    sh.cavity_valley_factor = 1.5
    sh.background_type = "VIEWPORT"
    sh.background_color = (0.62, 0.66, 0.70)
    sc.display.shadow_focus = 0.5
    sc.display.render_aa = "8"
    cam = bpy.data.objects.new("Cam", bpy.data.cameras.new("Cam"))
    sc.collection.objects.link(cam)
    cam.data.type = "ORTHO"
    sc.camera = cam
    return cam


def load(path):
    for obj in list(bpy.data.objects):
        if obj.name != "Cam":
            bpy.data.objects.remove(obj)
    bpy.ops.import_scene.gltf(filepath=path)
    for mat in bpy.data.materials:
        if mat.use_nodes and "Principled BSDF" in mat.node_tree.nodes:
            bsdf = mat.node_tree.nodes["Principled BSDF"]
            c = bsdf.inputs["Base Color"].default_value
            mat.diffuse_color = (c[0], c[1], c[2], bsdf.inputs["Alpha"].default_value)
    pts = [o.matrix_world @ Vector(c) for o in bpy.data.objects if o.type == "MESH"
           for c in o.bound_box]
    return pts


def shoot(cam, pts, view, out):
    gx, gy, gz = VIEWS[view]
    d = Vector((gx, -gz, gy)).normalized()  # game -> blender axes
    lo = Vector([min(p[i] for p in pts) for i in range(3)])
    hi = Vector([max(p[i] for p in pts) for i in range(3)])
    centre = (lo + hi) / 2
    rot = d.to_track_quat("Z", "Y")
    cam.rotation_euler = rot.to_euler()
    cam.location = centre + d * ((hi - lo).length + 5)
    inv = rot.to_matrix().transposed()
    local = [inv @ (p - centre) for p in pts]
    w = max(abs(p.x) for p in local) * 2
    h = max(abs(p.y) for p in local) * 2
    cam.data.ortho_scale = max(w, h * SIZE[0] / SIZE[1]) * 1.12
    cam.data.clip_end = (hi - lo).length * 4 + 20
    bpy.context.scene.render.filepath = out
    bpy.ops.render.render(write_still=True)


def main():
    args = sys.argv[sys.argv.index("--") + 1:]
    out, only = args[0], args[1:]  # optional: render only names containing one of these
    os.makedirs(out, exist_ok=True)
    cam = setup()
    jobs = []
    kinds = ["Truck", "MediumTank", "Buggy", "AFV", "HeavyTank", "SUV", "Infantry"]
    for k in kinds:
        for lod in ("LOD0", "LOD1", "LOD2", "Wreck"):
            jobs.append((f"Enemies/{k}_{lod}", ["3q"] + (["top", "front", "side", "rear"]
                                                         if lod in ("LOD0", "Wreck") else [])))
    for d in ("Kamikaze", "Striker", "ScoutDrone"):
        jobs.append((f"Drones/{d}", ["3q", "front", "top", "side", "under"]))
    for folder in ("Warheads", "Props"):
        found = os.path.join(MODELS, folder)
        for f in sorted(os.listdir(found) if os.path.isdir(found) else []):
            if f.endswith(".glb"):
                jobs.append((f"{folder}/{f[:-4]}", ["3q", "side" if folder == "Warheads" else "front"]))
    for name, views in jobs:
        path = os.path.join(MODELS, name + ".glb")
        if only and not any(o in name for o in only) or not os.path.exists(path):
            continue
        pts = load(path)
        if not pts:
            continue
        for v in views:
            shoot(cam, pts, v, os.path.join(out, f"{name.replace('/', '_')}_{v}.png"))


main()
