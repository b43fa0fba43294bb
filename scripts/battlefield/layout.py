"""A battlefield description read into what the terrain and the scene need: road segments,
route segments, flattened pads, and the road level (a plane: every road and route segment is
straight, so heights between two points on it are linear and an enemy stepping between
waypoints stays on the ground). Needs no image library."""
import math


class Layout:
    def __init__(self, field):
        self.field = field
        self.name = field["name"]
        t = field["terrain"]
        self.plane = t["roadPlane"]
        self.road_half = t.get("roadWidth", 8.0) / 2
        # name -> list of (x, z) corners
        self.roads = {name: [tuple(map(float, p)) for p in points]
                      for name, points in field.get("roads", [])}
        self.pads = {p["name"]: p for p in field.get("pads", [])}
        self.routes = {r["name"]: r for r in field.get("routes", [])}

    def road_height(self, x, z):
        p = self.plane
        return p["c"] + p["a"] * x + p["b"] * z

    def road_segments(self):
        """name -> (a, b) for every straight piece of road: a road of two corners keeps its
        name, longer ones number their pieces."""
        out = {}
        for name, pts in self.roads.items():
            pieces = list(zip(pts[:-1], pts[1:]))
            if len(pieces) == 1:
                out[name] = pieces[0]
            else:
                for i, piece in enumerate(pieces):
                    out[f"{name}{i}"] = piece
        return out

    def pad_boxes(self):
        """name -> (x, z, size x, size z) of each flattened pad."""
        return {name: (float(p["at"][0]), float(p["at"][1]), float(p["size"][0]),
                       float(p["size"][2])) for name, p in self.pads.items()}

    def route_points(self, route):
        spawn = tuple(map(float, route["spawn"]))
        return spawn, [tuple(map(float, w)) for w in route.get("waypoints", [])]

    def route_segments(self, route):
        spawn, waypoints = self.route_points(route)
        pts = [spawn] + waypoints
        segs = list(zip(pts[:-1], pts[1:]))
        if waypoints and not route.get("stop", False):
            segs.append((waypoints[-1], waypoints[0]))
        return segs

    def launch(self):
        return self.field["strikeDrone"]["position"]


def segment_length(a, b):
    return math.hypot(b[0] - a[0], b[1] - a[1])
