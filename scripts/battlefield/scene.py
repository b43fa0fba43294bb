"""Writes a battlefield's scene JSON from its description and its generated ground: the sun and
sky, the terrain with its far ring, the roads, flattened pads with their boxes, props standing on
the ground, the strike drone's launch point, the scout drone's circle, the enemy routes with
their spawn points, and the training ground's place for its guides."""
import math

import numpy as np

from battlefield import vegetation

GROUND, OBJECTS = 8, 9


def linear(color):
    """A colour picked on screen as the linear value the renderer lights (alpha stays)."""
    def channel(c):
        return round(c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4, 4)
    return [channel(c) for c in color[:3]] + list(color[3:])


def mesh(primitive, color, position=None, scale=None, euler=None):
    transform = {}
    if position is not None:
        transform["position"] = position
    if euler is not None:
        transform["euler"] = euler
    if scale is not None:
        transform["scale"] = scale
    return transform, [
        {"$type": "MeshFilter", "primitive": primitive},
        {"$type": "MeshRenderer", "material": {"color": linear(color)}},
    ]


# Props of the shared kit: model, and its collider as (centre, size) in model metres.
PROPS = {
    "Rock": ("Models/Props/Rock", [0, 0.55, 0], [2.0, 1.1, 1.7]),
    "RockSlab": ("Models/Props/RockSlab", [0.1, 0.3, 0], [3.5, 0.6, 2.4]),
    "Pine": ("Models/Props/TreeConifer", [0, 5.0, 0], [2.4, 10.0, 2.4]),
    "Tree": ("Models/Props/TreeBroadleaf", [0, 3.6, 0], [3.0, 7.2, 3.0]),
    "Bush": ("Models/Props/Bush", [0, 0.5, 0], [2.0, 1.0, 1.6]),
    "Crate": ("Models/Props/Crate", [0, 0.35, 0], [1.26, 0.7, 0.8]),
    "Sandbags": ("Models/Props/SandbagWall", [0, 0.26, 0], [2.4, 0.52, 0.64]),
    "Tyres": ("Models/Props/TyrePile", [0, 0.4, 0], [2.3, 0.8, 1.2]),
    "Pole": ("Models/Props/Pole", [0, 4.0, 0], [0.4, 8.0, 0.4]),
    "Wall": ("Models/Props/Wall", [0, 1.15, 0], [4.0, 2.3, 0.5]),
    "Fence": ("Models/Props/Fence", [0, 0.68, 0], [3.0, 1.36, 0.15]),
    "House": ("Models/Props/House", [0, 2.9, 0], [8.8, 5.8, 7.7]),
    "Barn": ("Models/Props/Barn", [0, 3.3, 0.4], [8.0, 6.5, 11.7]),
    "HayBale": ("Models/Props/HayBale", [0, 0.75, 0], [1.2, 1.5, 1.5]),
    "HayStack": ("Models/Props/HayStack", [0, 0.45, 0], [1.1, 0.9, 2.1]),
    "Hangar": ("Models/Props/Hangar", [0, 4.05, 0], [16.6, 8.1, 22.6]),
    "Watchtower": ("Models/Props/Watchtower", [0, 4.45, 0], [3.6, 8.9, 3.6]),
    "FenceSegment": ("Models/Props/FenceSegment", [0, 1.45, 0], [20.2, 2.9, 0.3]),
    "FenceLong": ("Models/Props/FenceLong", [0, 1.45, 0], [40.2, 2.9, 0.3]),
    "Barracks": ("Models/Props/Barracks", [0, 2.55, 0], [19.0, 5.1, 8.0]),
    "FuelTank": ("Models/Props/FuelTank", [0, 1.8, 0], [2.8, 3.6, 7.8]),
}
# The factory's kit: a prop that vehicles pass under or through has a box per solid piece
# (none for the track, which lies on the ground).
PROPS.update({
    "Hall": ("Models/Props/Hall", [([0, 4.9, 0], [28.6, 9.8, 16.6]),
                                   ([0, 0.6, 9.6], [20.0, 1.2, 3.4])]),
    "Block": ("Models/Props/Block", [0, 3.4, 0], [12.2, 6.8, 7.2]),
    "Chimney": ("Models/Props/Chimney", [0, 16.0, 0], [4.0, 32.0, 4.0]),
    "PipeRack": ("Models/Props/PipeRack", [0, 3.1, 0], [8.0, 6.2, 3.6]),
    "RailTrack": ("Models/Props/RailTrack", []),
    "GantryCrane": ("Models/Props/GantryCrane", [([0, 7.0, -11.0], [7.6, 14.0, 1.2]),
                                                 ([0, 7.0, 11.0], [7.6, 14.0, 1.2]),
                                                 ([0, 15.1, 0], [3.4, 2.0, 26.0])]),
    "Container": ("Models/Props/Container", [0, 1.3, 0], [6.06, 2.59, 2.44]),
    "ContainerBlue": ("Models/Props/ContainerBlue", [0, 1.3, 0], [6.06, 2.59, 2.44]),
    "ContainerStack": ("Models/Props/ContainerStack", [0, 2.59, 0], [6.2, 5.18, 5.0]),
})


def prop_boxes(kind):
    """(centre, size) of each collider box of a prop of the kit."""
    entry = PROPS[kind]
    return entry[1] if len(entry) == 2 else [(entry[1], entry[2])]


class SceneWriter:
    def __init__(self, layout, ground):
        self.layout = layout
        self.ground = ground
        self.field = layout.field

    def road_level(self, x, z):
        """The road plane, which the ground follows on every road, route and pad site."""
        return round(self.layout.road_height(x, z), 3)

    def ground_at(self, x, z):
        return float(self.ground.height(np.array(x, float), np.array(z, float)))

    def road(self, name, a, b):
        """Where a road runs, as the terrain reads it (flat ground, asphalt in the splat map);
        the terrain draws it, so it carries no mesh of its own."""
        (ax, az), (bx, bz) = a, b
        width = self.layout.road_half * 2
        cx, cz = (ax + bx) / 2, (az + bz) / 2
        transform = {"position": [cx, self.road_level(cx, cz), cz]}
        if ax == bx or az == bz:
            length = abs(bx - ax) + abs(bz - az) + width
            along_x = abs(bx - ax) > abs(bz - az)
            transform["scale"] = [length, 0.1, width] if along_x else [width, 0.1, length]
        else:
            yaw = round(math.degrees(math.atan2(bx - ax, bz - az)), 3)
            transform["euler"] = [0, yaw, 0]
            transform["scale"] = [width, 0.1, round(math.hypot(bx - ax, bz - az) + width, 3)]
        return {"name": name, "layer": GROUND, "transform": transform}

    def pad(self, pad):
        # Sunk 0.3 m so no sliver of sky shows under an edge where the ground eases away.
        x, z = pad["at"]
        size = pad["size"]
        base = round(self.ground_at(x, z), 3) - 0.3
        transform, components = mesh(
            "Box", pad["color"], [x, round(base + (size[1] + 0.3) / 2, 3), z],
            [size[0], size[1] + 0.3, size[2]])
        components.append({"$type": "BoxCollider", "center": [0, 0, 0], "size": [1, 1, 1]})
        return {"name": pad["name"], "layer": OBJECTS, "transform": transform,
                "components": components}

    def prop(self, name, kind, at, yaw=0.0, scale=1.0, sink=0.3):
        model = PROPS[kind][0]
        x, z = at
        y = round(self.ground_at(x, z) - sink * scale, 3)
        return {
            "name": name, "layer": OBJECTS,
            "transform": {"position": [x, y, z], "euler": [0, yaw, 0],
                          "scale": [scale, scale, scale]},
            "components": [
                {"$type": "Model", "model": model},
            ] + [{"$type": "BoxCollider", "center": centre, "size": size}
                 for centre, size in prop_boxes(kind)],
        }

    def props(self):
        out, counts = [], {}
        for p in self.field.get("props", []):
            kind = p[0]
            counts[kind] = counts.get(kind, 0) + 1
            yaw = p[2] if len(p) > 2 else 0.0
            scale = p[3] if len(p) > 3 else 1.0
            out.append(self.prop(f"{kind}{counts[kind]}", kind, p[1], yaw, scale))
        return out

    def prop_footprints(self):
        """(x, z, radius) of each prop's collider, for the vegetation to keep clear of."""
        out = []
        for p in self.field.get("props", []):
            boxes = prop_boxes(p[0]) or [([0, 0, 0], [21.0, 0, 3.8])]  # the track's length
            reach = max(0.5 * max(s[0], s[2]) + (max(abs(c[0]), abs(c[2])) if len(boxes) > 1 else 0)
                        for c, s in boxes)
            scale = p[3] if len(p) > 3 else 1.0
            x, z = p[1]
            out.append((x, z, round(reach * scale + 1.0, 2)))
        return out

    def route(self, route):
        name = route["name"]
        spawn, waypoints = self.layout.route_points(route)
        waypoints = [tuple(w) for w in route.get("waypoints", [])]
        children = [
            {"name": f"W{i}", "transform": {"position": [x, self.road_level(x, z), z]}}
            for i, (x, z) in enumerate(waypoints)
        ]
        sx, sz = route["spawn"]
        point = {
            "$type": "EnemySpawnPoint",
            "EnemyId": route["kind"],
            "_stopOnLastPoint": route.get("stop", False),
            "_speed": route.get("speed", 3.5),
            "_waypoints": [f"Routes/{name}/W{i}" for i in range(len(waypoints))],
        }
        if route.get("difficulties"):
            point["_difficulties"] = list(route["difficulties"])
        spawn_transform = {"position": [sx, self.road_level(sx, sz), sz]}
        if "facing" in route:
            spawn_transform["euler"] = [0, route["facing"], 0]
        children.append({"name": "SpawnPoint", "transform": spawn_transform,
                         "components": [point]})
        return {"name": name, "children": children}

    def training(self):
        """The training ground's gates (each a frame on the ground between its two poles, which
        notices a drone flying through) and the guides that lead the first flight."""
        t = self.field["training"]
        _, _, pole_size = PROPS["Pole"]
        gates = []
        for i, gate in enumerate(t.get("gates", [])):
            (x, z), yaw, width = gate["at"], gate["yaw"], gate["width"]
            ground = self.ground_at(x, z)
            right = (math.cos(math.radians(yaw)), -math.sin(math.radians(yaw)))
            poles = []
            for side, s in (("L", -1), ("R", 1)):
                # Children of the gate: placed in its frame, each pole's foot in the ground.
                px, pz = x + s * right[0] * width / 2, z + s * right[1] * width / 2
                pole = self.prop(f"Pole{side}", "Pole", (round(px, 3), round(pz, 3)))
                pole["transform"] = {"position": [s * width / 2,
                                                  round(pole["transform"]["position"][1] - ground,
                                                        3), 0]}
                poles.append(pole)
            gates.append({"name": f"Gate{i + 1}",
                          "transform": {"position": [x, round(ground, 3), z],
                                        "euler": [0, yaw, 0]},
                          "components": [{"$type": "TrainingGate", "_width": width,
                                          "_height": pole_size[1]}],
                          "children": poles})
        return {"name": "Training", "children": [
            {"name": "Gates", "layer": OBJECTS,
             "components": [{"$type": "NavMeshSurface", "walkable": False}], "children": gates},
            {"name": "Guides", "components": [{"$type": "TrainingGuide",
                                               "_promptTemplate": "Ui/Prefabs/TrainingPrompt"}]},
        ]}

    def build(self):
        f = self.field
        roads = [self.road(name, a, b) for name, (a, b) in self.layout.road_segments().items()]
        sun = f["sun"]
        objects = [
            {"name": "Sun", "transform": {"euler": sun["euler"]},
             "components": [{"$type": "Light", "color": sun["color"],
                             "intensity": sun["intensity"]}]},
            {"name": "Environment",
             "components": [dict({"$type": "RenderSettings"}, **f["environment"])]},
            # The near map is baked and collided with; its far ring is for the eye. The splat
            # map paints the roads.
            {
                "name": "Battlefield",
                "layer": GROUND,
                "components": [{"$type": "NavMeshSurface", "walkable": True}],
                "children": [
                    {"name": "Ground", "layer": GROUND, "components": [
                        {"$type": "Terrain", "asset": f"Terrain/{self.layout.name}_terrain"},
                        {"$type": "TerrainCollider"},
                        # Drones flying out over the far hills meet them too.
                        {"$type": "TerrainCollider", "farRing": True},
                    ] + ([vegetation.component(self.layout, f, self.prop_footprints())]
                         if "vegetation" in f else [])},
                    {"name": "Roads", "layer": GROUND, "children": roads},
                ],
            },
            {
                "name": "Obstacles",
                "layer": OBJECTS,
                "components": [{"$type": "NavMeshSurface", "walkable": False}],
                "children": [self.pad(p) for p in f.get("pads", [])],
            },
        ]
        if f.get("props"):
            objects.append({"name": "Props", "layer": OBJECTS,
                            "components": [{"$type": "NavMeshSurface", "walkable": False}],
                            "children": self.props()})
        if "training" in f:
            objects.append(self.training())
        launch = f["strikeDrone"]
        # In the air: the charge hangs below the nose and would touch the ground.
        objects.append({
            "name": "StrikeDroneSpawnPoint",
            "transform": {"position": launch["position"], "euler": launch["euler"]},
            "components": [{"$type": "StrikeDroneSpawnPoint"}],
        })
        if "scoutDrone" in f:
            s = f["scoutDrone"]
            cx, cz = s["centre"]
            objects.append({"name": "ScoutDroneOrbit", "components": [{
                "$type": "ScoutDroneOrbit", "centre": [cx, self.road_level(cx, cz), cz],
                "height": s["height"], "remoteness": -s["radius"],
                "fieldOfView": s["fieldOfView"]}]})
        objects.append({"name": "Routes", "children": [self.route(r) for r in f["routes"]]})
        if "cardCamera" in f:
            # Where the mission card's picture is taken from: a marker only, nothing else.
            c = f["cardCamera"]
            objects.append({"name": "CardCamera", "transform": {"position": c["position"],
                                                                "euler": c["euler"]}})
        # Last, so that its services find the spawn points when they start.
        objects.append({"name": "MissionSceneBehaviour",
                        "components": [{"$type": "MissionSceneBehaviour"}]})
        return {"$type": "Scene", "bootScene": "Bootstrap", "objects": objects}
