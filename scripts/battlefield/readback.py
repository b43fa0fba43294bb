"""Reads back a battlefield's ground as committed, for scripts that stand things on it:

    from battlefield import readback
    ground = readback.load("Mission1")
    y = ground.height(x, z)        # any ground point, bilinear as drawn
    y = ground.road_height(x, z)   # the road surface, exact
"""
import json

import numpy as np
from PIL import Image

from battlefield import terrain as tr


class Ground:
    def __init__(self, info, heights):
        self.info = info
        self.heights = heights  # rows of metres, row 0 north

    def road_height(self, x, z):
        p = self.info["roadPlane"]
        return p["c"] + p["a"] * x + p["b"] * z

    def height(self, x, z):
        near = self.info["near"]
        return tr.bilinear(self.heights, near["west"], near["north"], near["cellSize"],
                           np.asarray(x, float), np.asarray(z, float))


def load(name):
    info = json.loads((tr.OUT / f"{name}_terrain.json").read_text(encoding="utf-8"))
    near = info["near"]
    values = np.asarray(Image.open(tr.OUT / near["file"])).astype(float)
    return Ground(info, near["heightMin"] + values * near["heightStep"])
