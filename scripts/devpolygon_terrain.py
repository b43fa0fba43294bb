"""Reads back the DevPolygon terrain that scripts/make-terrain writes: the height map, its
description, and the road level, so the scene script can stand objects on the ground.

    import devpolygon_terrain as t
    terrain = t.load()
    y = terrain.height(x, z)       # ground under a point, bilinear like the renderer
    y = t.road_height(x, z)        # the road surface, exact

World axes: Y up, X east, Z north. Column c of the map is X = west + c * cell; row r is
Z = north - r * cell (row 0 is the north edge, so the PNG reads as a map with north up).
"""
import json
import pathlib

TERRAIN_DIR = (pathlib.Path(__file__).resolve().parent.parent / "Assets" / "Resources"
               / "Terrain")

# The road surface is a plane tilted gently up to the north-east: y = C + A x + B z. Each road
# and route segment is straight, so heights between two points on it are linear and an enemy
# stepping between waypoints stays on the ground.
ROAD_PLANE = {"c": 1.0, "a": 0.006, "b": 0.010}


def road_height(x, z):
    return ROAD_PLANE["c"] + ROAD_PLANE["a"] * x + ROAD_PLANE["b"] * z


class Terrain:
    def __init__(self, info, heights):
        self.info = info
        self.heights = heights  # list of rows of metres, row 0 north

    def height(self, x, z):
        near = self.info["near"]
        cell = near["cellSize"]
        c = (x - near["west"]) / cell
        r = (near["north"] - z) / cell
        last = near["samples"] - 1
        c = min(max(c, 0.0), last)
        r = min(max(r, 0.0), last)
        c0, r0 = min(int(c), last - 1), min(int(r), last - 1)
        fc, fr = c - c0, r - r0
        h = self.heights
        top = h[r0][c0] * (1 - fc) + h[r0][c0 + 1] * fc
        bottom = h[r0 + 1][c0] * (1 - fc) + h[r0 + 1][c0 + 1] * fc
        return top * (1 - fr) + bottom * fr


def decode(values, level):
    """16-bit sample values to metres with a level's heightMin/heightStep."""
    return [[level["heightMin"] + v * level["heightStep"] for v in row] for row in values]


def load(directory=TERRAIN_DIR):
    from PIL import Image  # only the readers of the picture need Pillow
    info = json.loads((directory / "DevPolygon_terrain.json").read_text(encoding="utf-8"))
    img = Image.open(directory / info["near"]["file"])
    n = info["near"]["samples"]
    flat = list(img.getdata())
    values = [flat[r * n:(r + 1) * n] for r in range(n)]
    return Terrain(info, decode(values, info["near"]))
