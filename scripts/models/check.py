#!/usr/bin/env python3
"""Reads the exported .glb files back (JSON chunk only) and checks what the game relies on:
node names, triangle budgets, bounding boxes in game axes (front +z, up +y, ground at 0).
Prints a table; exits 1 on any fault. Standard library only.

    scripts/models/check.py [--table]
"""
import json
import pathlib
import struct
import sys

MODELS = pathlib.Path(__file__).resolve().parent.parent.parent / "Assets" / "Resources" / "Models"
KINDS = ["Truck", "MediumTank", "Buggy", "AFV", "HeavyTank", "SUV", "Infantry"]


def stand_ins():
    """Overall box of each kind's old stand-in (all its level-0 parts), read from the script that
    writes the enemy templates, so the colliders fitted to it still fit the model."""
    from importlib.machinery import SourceFileLoader
    path = MODELS.parent.parent.parent / "scripts" / "make-enemy-prefabs"
    mod = SourceFileLoader("enemy_prefabs", str(path)).load_module()
    out = {}
    for kind, (_, build, _) in mod.KINDS.items():
        lod0 = build()[2]
        parts = [p for item in lod0 for p in (item["group"] if "group" in item else [item])]
        boxes = [mod.extent(p) for p in parts]
        out[kind] = ([min(b[i][0] for b in boxes) for i in range(3)],
                     [max(b[i][1] for b in boxes) for i in range(3)])
    return out


# How far a model may stand out of its stand-in's box, per side (the squad is wider).
SLACK = {"Infantry": 0.45}
TANKS = {"MediumTank", "HeavyTank"}
TURRETS = {"MediumTank", "HeavyTank", "AFV"}
WHEELS = {"Truck": 6, "Buggy": 4, "AFV": 8, "SUV": 4}


def read(path):
    data = path.read_bytes()
    magic, _, _ = struct.unpack_from("<III", data, 0)
    assert magic == 0x46546C67, f"{path.name}: not a glb"
    length, kind = struct.unpack_from("<II", data, 12)
    assert kind == 0x4E4F534A
    return json.loads(data[20:20 + length])


def walk(doc):
    """(name, world translation, mesh index, parent name) for every node; only translations
    are used by these models, so that is all the walk composes."""
    out = []

    def visit(i, offset, parent):
        n = doc["nodes"][i]
        t = n.get("translation", [0, 0, 0])
        assert "rotation" not in n and "scale" not in n and "matrix" not in n, n["name"]
        pos = [offset[k] + t[k] for k in range(3)]
        out.append((n.get("name", ""), pos, n.get("mesh"), parent))
        for c in n.get("children", []):
            visit(c, pos, n.get("name"))

    for i in doc["scenes"][doc.get("scene", 0)]["nodes"]:
        visit(i, [0, 0, 0], None)
    return out


def stats(doc):
    tris, lo, hi = 0, [1e9] * 3, [-1e9] * 3
    for name, pos, mesh, _ in walk(doc):
        if mesh is None:
            continue
        for prim in doc["meshes"][mesh]["primitives"]:
            tris += doc["accessors"][prim["indices"]]["count"] // 3
            acc = doc["accessors"][prim["attributes"]["POSITION"]]
            for k in range(3):
                lo[k] = min(lo[k], acc["min"][k] + pos[k])
                hi[k] = max(hi[k], acc["max"][k] + pos[k])
    return tris, lo, hi


def main():
    faults, rows = [], []
    STAND_IN = stand_ins()

    def need(cond, msg):
        if not cond:
            faults.append(msg)

    for path in sorted(MODELS.rglob("*.glb")):
        doc = read(path)
        tris, lo, hi = stats(doc)
        nodes = {n: (pos, parent) for n, pos, _, parent in walk(doc)}
        rel = path.relative_to(MODELS)
        rows.append(f"{str(rel):34} {tris:5d} tris  x {lo[0]:6.2f}..{hi[0]:5.2f}  "
                    f"y {lo[1]:6.2f}..{hi[1]:5.2f}  z {lo[2]:6.2f}..{hi[2]:5.2f}")
        need(not doc.get("cameras") and not doc.get("extensions", {}).get("KHR_lights_punctual"),
             f"{rel}: cameras or lights exported")
        stem, folder = path.stem, path.parent.name
        if folder == "Props":
            limit = 600 if stem.startswith("Tree") else 1500
            need(tris <= limit, f"{rel}: {tris} triangles, over {limit}")
            need(abs(lo[1]) < 0.05, f"{rel}: does not stand on the ground (min y {lo[1]:.2f})")
        if folder == "Drones":
            props = ["Rear"] if stem == "ScoutDrone" else ["FL", "FR", "RL", "RR"]
            for k in props:
                need(f"Prop_{k}" in nodes and f"PropDisc_{k}" in nodes,
                     f"{rel}: needs Prop_{k} and PropDisc_{k}")
                if k != "Rear" and f"Prop_{k}" in nodes:
                    x, _, z = nodes[f"Prop_{k}"][0]
                    need((x < 0) == (k[1] == "L") and (z > 0) == (k[0] == "F"),
                         f"{rel}: Prop_{k} sits at the wrong corner")
            if stem != "ScoutDrone":
                need("ChargeMount" in nodes and nodes["ChargeMount"][0][2] > 0,
                     f"{rel}: needs a ChargeMount ahead of the centre")
        if folder == "Warheads":
            need(lo[2] > -0.08 and hi[2] > 0.08, f"{rel}: should reach forward (+z) from its mount")
        if folder != "Enemies":
            continue
        kind, level = stem.rsplit("_", 1)
        slo, shi = STAND_IN[kind]
        rows[-1] += f"   stand-in x {slo[0]:5.2f}..{shi[0]:4.2f} y ..{shi[1]:4.2f} z {slo[2]:5.2f}..{shi[2]:4.2f}"
        need(abs(lo[1]) < 0.03, f"{rel}: lowest point {lo[1]:.3f}, not on the ground")
        slack = SLACK.get(kind, 0.35)
        for k, axis in enumerate("xyz"):
            need(lo[k] >= slo[k] - slack and hi[k] <= shi[k] + slack,
                 f"{rel}: {axis} {lo[k]:.2f}..{hi[k]:.2f} stands out of the stand-in's "
                 f"{slo[k]:.2f}..{shi[k]:.2f}")
        if level != "Wreck" and kind != "Infantry":
            need(hi[2] - lo[2] >= (shi[2] - slo[2]) * 0.8, f"{rel}: much shorter than its stand-in")
        if level == "LOD0":
            need(tris <= 3000, f"{rel}: {tris} triangles, over 3000")
            base = tris
        elif level in ("LOD1", "LOD2"):
            lod0 = stats(read(path.with_name(f"{kind}_LOD0.glb")))[0]
            share = tris / max(lod0, 1)
            want = (0.25, 0.55) if level == "LOD1" else (0.04, 0.16)
            need(want[0] <= share <= want[1], f"{rel}: {share:.0%} of LOD0's triangles")
        if level == "Wreck":
            need(any(n.startswith("Debris_") for n in nodes), f"{rel}: no Debris_ nodes")
            continue
        if kind in TURRETS:
            need("Turret" in nodes and nodes.get("Barrel", (0, None))[1] == "Turret",
                 f"{rel}: needs Turret with a Barrel child")
            if "Barrel" in nodes:
                need(nodes["Barrel"][0][2] > nodes["Turret"][0][2],
                     f"{rel}: the barrel's trunnion is behind the turret ring: front is not +z")
        if kind in TANKS:
            need("Track_L" in nodes and "Track_R" in nodes, f"{rel}: needs Track_L/Track_R")
            if "Track_L" in nodes:
                need(nodes["Track_L"][0][0] < 0 < nodes["Track_R"][0][0], f"{rel}: tracks swapped")
        if kind in WHEELS and level != "LOD2":
            wheels = [n for n in nodes if n.startswith("Wheel_")]
            need(len(wheels) == WHEELS[kind], f"{rel}: {len(wheels)} wheel nodes")
            for n in wheels:
                pos = nodes[n][0]
                need((pos[0] < 0) == n.endswith("L"), f"{rel}: {n} on the wrong side")
                need(pos[2] > 0 if n.startswith("Wheel_F") else True, f"{rel}: {n} not in front")
    if "--table" in sys.argv or faults:
        print("\n".join(rows))
    for f in faults:
        print("FAULT:", f)
    print(f"{len(rows)} models checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
