"""LearningCenter: a training ground on open, almost level land. Targets stand on the firing
range in front of the launch point; beyond it, others drive slowly round a track. Two gates of
poles either side of the launch point are for the first flight; the guided prompts go in Training/Guides. A bright
hazy noon. Keys: see DevPolygon.py."""

from battlefield.vegetation import rule

CONCRETE, SAND = [0.62, 0.61, 0.58, 1], [0.66, 0.58, 0.42, 1]

# The driving track round the middle field, its corners cut.
TRACK = [(-50.0, -20.0), (50.0, -20.0), (70.0, 0.0), (70.0, 40.0), (50.0, 60.0), (-50.0, 60.0),
         (-70.0, 40.0), (-70.0, 0.0)]
# The firing range: a strip across in front of the launch point, and the lane out to the track.
RANGE = [(-45.0, -70.0), (45.0, -70.0)]
LANE = [(0.0, -70.0), (0.0, -20.0)]


def standing(name, kind, x, difficulties=None):
    route = {"name": name, "kind": kind, "spawn": (x, -70.0), "waypoints": [], "facing": 90}
    if difficulties:
        route["difficulties"] = difficulties
    return route


def sandbags_behind(x):
    """A low wall behind a target, as on a real range."""
    return [("Sandbags", (x - 1.3, -75.0), 0, 1.0), ("Sandbags", (x + 1.3, -75.0), 0, 1.0)]


FIELD = {
    "name": "LearningCenter",
    "terrain": {
        "roadPlane": {"c": 1.0, "a": 0.002, "b": 0.004},
        "roadWidth": 8.0,
        "seed": 200,
        "hills": {"height": 22.0, "start": 150.0, "rise": 0.05},
        "roll": 1.2,
        "maxSlope": 25,
    },
    "roads": [("Track", TRACK + TRACK[:1]), ("Range", RANGE), ("Lane", LANE)],
    "pads": [
        {"name": "Tower", "at": (-75, -80), "size": [4, 7, 4], "color": CONCRETE},
        {"name": "Bunker", "at": (75, -82), "size": [10, 3, 6], "color": CONCRETE},
        {"name": "Berm", "at": (0, -82), "size": [60, 1.5, 2], "color": SAND},
    ],
    "props": sandbags_behind(-30) + sandbags_behind(0) + sandbags_behind(30) + [
        ("Tyres", (-45, 0), 0, 1.0), ("Tyres", (45, 0), 30, 1.0),
        ("Tyres", (-45, 40), 80, 1.0), ("Tyres", (45, 40), 120, 1.0),
        ("Crate", (10, 8), 10, 1.0), ("Crate", (11.5, 8.5), 40, 1.0), ("Crate", (-12, 30), 0, 1.0),
        ("House", (-20, 95), 0, 1.0), ("Barn", (25, 100), 90, 1.0),
        ("Tree", (-110, -40), 0, 1.1), ("Tree", (-115, 20), 70, 1.0), ("Tree", (-105, 80), 150, 1.2),
        ("Tree", (110, -50), 40, 1.0), ("Tree", (115, 30), 200, 1.1), ("Tree", (100, 90), 300, 1.0),
        ("Bush", (-90, -90), 0, 1.2), ("Bush", (90, -85), 60, 1.3), ("Bush", (-80, 110), 0, 1.2),
    ],
    "routes": [
        # On the range, broadside to the launch point, still.
        standing("TargetWest", "Truck", -30.0),
        standing("TargetMiddle", "Truck", 0.0, ["Normal", "Hard"]),
        standing("TargetEast", "Buggy", 30.0),
        # Round the track, slowly, one each way.
        {"name": "SlowSUV", "kind": "SUV", "spawn": (0.0, 60.0), "waypoints": TRACK[5:] + TRACK[:5],
         "speed": 2.0},
        {"name": "SlowTruck", "kind": "Truck", "spawn": (0.0, -20.0),
         "waypoints": [TRACK[0]] + TRACK[7:0:-1], "speed": 2.0, "difficulties": ["Normal", "Hard"]},
        {"name": "FastBuggy", "kind": "Buggy", "spawn": (70.0, 20.0),
         "waypoints": TRACK[3:] + TRACK[:3], "speed": 3.0, "difficulties": ["Hard"]},
    ],
    "strikeDrone": {"position": [0, 8, -115], "euler": [0, 0, 0]},
    # Tree lines and bushes round the training ground, grass over the fields.
    "vegetation": {"seed": 5, "cellSize": 32, "rules": [
        rule("TreeBroadleaf", 3, 0.25, 8.0, 700, min_weight=0.7, slope=25, scale=(0.8, 1.3),
             clearance=6.0, shadows=50, far=130),
        rule("Bush", 3, 0.7, 3.0, 250, min_weight=0.6, slope=35, scale=(0.7, 1.3), tint=0.15,
             clearance=2.0, shadows=0, far=90),
        rule("GrassTuft", 3, 35.0, 0.5, 45, min_weight=0.5, slope=35, scale=(0.8, 1.4),
             tint=0.18, clearance=0.5, shadows=0),
    ]},
    "scoutDrone": {"centre": (0.0, -30.0), "height": 160.0, "radius": 275.0, "fieldOfView": 20.0},
    "training": {
        # Either side of the launch point, off every line to a target: turn, fly through one,
        # turn back through the other.
        "gates": [{"at": (-45.0, -105.0), "yaw": -90, "width": 14.0},
                  {"at": (45.0, -105.0), "yaw": 90, "width": 14.0}],
    },
    "sun": {"euler": [58, -150, 0], "color": [1, 0.97, 0.90, 1], "intensity": 1.1},
    # Bright hazy noon over dry grass: a pale sky, warm haze, few clouds.
    "environment": {
        "ambientLight": [0.34, 0.38, 0.44, 1], "groundAmbientLight": [0.18, 0.16, 0.12, 1],
        "exposure": 1.0, "fog": True, "fogColor": [0.80, 0.80, 0.76, 1],
        "fogStartDistance": 140, "fogEndDistance": 1300, "sky": True,
        "skyColor": [0.38, 0.58, 0.84, 1], "cloudCover": 0.2,
        "cloudColor": [0.98, 0.98, 0.98, 1], "shadows": True, "shadowDistance": 200,
        "shadowResolution": 2048,
    },
}
