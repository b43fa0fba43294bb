"""Mission2, MilitaryBase: a fenced base on the floor of a wide flat valley. Inside the
concrete fence a ring road serves two hangars with armour parked on the apron before their
doors, a motor pool, three barracks huts, a fuel depot and watchtowers at the corners; a
patrol road runs round the outside of the fence, the access road comes up from the south
through the gate. An AFV patrols round the fence, a squad walks between the barracks; on
Normal a tank drives in through the gate to the hangars and an AFV stands in the motor pool;
on Hard a heavy tank drives the ring and guards stand at the gate. Woods, bushes and grass
outside the fence only. A dusty late afternoon, the sun low in the west. Keys: see
DevPolygon.py."""

from battlefield.vegetation import rule

# The fence: x -70..70, z -60..60, the gate a 20 m gap in the south side. The ring road runs
# 12 m inside it, the patrol road 12 m outside.
FENCE_X, FENCE_Z = 70.0, 60.0
RING = [(-58.0, -48.0), (58.0, -48.0), (58.0, 48.0), (-58.0, 48.0)]
PERIMETER = [(-82.0, -72.0), (82.0, -72.0), (82.0, 72.0), (-82.0, 72.0)]
APRON_Z = 8.0  # the lane before the hangar doors, where the armour is parked
POOL_Z = -26.0  # the motor pool's lane
BARRACKS_X = 30.0
BARRACKS_Z = (8.0, 22.0, 36.0)


def fence():
    """40 m runs where they fit, 20 m ones to make up the rest: 140 m along the north, 120 m
    along each side, 60 m either side of the gate."""
    north = [("FenceLong", (x, FENCE_Z), 0) for x in (-50, -10, 30)] + [
        ("FenceSegment", (60, FENCE_Z), 0)]
    south = [("FenceLong", (s * 50, -FENCE_Z), 0) for s in (-1, 1)] + [
        ("FenceSegment", (s * 20, -FENCE_Z), 0) for s in (-1, 1)]
    sides = [("FenceLong", (s * FENCE_X, z), 90) for s in (-1, 1) for z in (-40, 0, 40)]
    return north + south + sides


BUILDINGS = [
    # Doors to the south, onto the apron.
    ("Hangar", (-43.0, 27.0), 180), ("Hangar", (-21.0, 27.0), 180),
    *[("Barracks", (BARRACKS_X, z), 0) for z in BARRACKS_Z],
    # The fuel depot behind its sandbags, south of the apron.
    *[("FuelTank", (x, -28.0), 0) for x in (-44.0, -36.0, -28.0)],
    # A tower in each corner.
    ("Watchtower", (-65.0, -55.0), 45), ("Watchtower", (65.0, -55.0), -45),
    ("Watchtower", (65.0, 55.0), -135), ("Watchtower", (-65.0, 55.0), 135),
]

CLUTTER = [
    # Sandbags at the gate, outside and in, and before the fuel depot.
    ("Sandbags", (-7.5, -64.0), 0), ("Sandbags", (7.5, -64.0), 0),
    ("Sandbags", (-7.2, -58.4), 0), ("Sandbags", (-36.0, -34.0), 0),
    # A crate by the second hangar, tyres by the motor pool.
    ("Crate", (-9.0, 21.0), 10), ("Tyres", (50.0, -34.0), 20),
]

# A squad walks from the barracks across the main street to the hangars' crates and back.
BARRACKS_TO_HANGARS = [(14.0, 15.0), (14.0, -12.0), (-8.0, -12.0), (-8.0, 20.0)]
# The motor pool's bays, north of its lane, noses to the lane.
POOL_BAY_Z = POOL_Z + 7.5

FIELD = {
    "name": "Mission2",
    "terrain": {
        "roadPlane": {"c": 2.0, "a": 0.004, "b": -0.003},
        "roadWidth": 8.0,
        "seed": 300,
        "hills": {"height": 35.0, "start": 170.0, "rise": 0.07},
        "roll": 1.4,
        # Walls rise east and west past the battlefield; the floor runs on north and south.
        "valley": {"amplitude": 8.0, "wavelength": 1200.0, "phase": 0.0, "floor": 150.0,
                   "wall": 110.0, "height": 40.0},
        "heightMin": -16.0, "heightStep": 0.0025, "farMin": -16.0,
        "maxSlope": 30,
        "edgeBlend": True,
    },
    "roads": [
        ("Access", [(0.0, -200.0), (0.0, -72.0)]),
        ("Gate", [(0.0, -72.0), (0.0, -48.0)]),
        ("MainStreet", [(0.0, -48.0), (0.0, 48.0)]),
        ("Ring", RING + RING[:1]),
        ("Perimeter", PERIMETER + PERIMETER[:1]),
        ("Apron", [(-58.0, APRON_Z), (0.0, APRON_Z)]),
        ("MotorPool", [(0.0, POOL_Z), (58.0, POOL_Z)]),
        ("EastRoad", [(82.0, -10.0), (150.0, -24.0)]),
    ],
    "pads": [],
    "props": fence() + BUILDINGS + CLUTTER,
    "routes": [
        # The armour parked before the hangars, noses out.
        {"name": "ParkedHeavyTank", "kind": "HeavyTank", "spawn": (-43.0, APRON_Z),
         "waypoints": [], "facing": 180},
        # In the motor pool, side by side, facing north.
        {"name": "PoolTank", "kind": "MediumTank", "spawn": (16.0, POOL_BAY_Z),
         "waypoints": [], "facing": 180},
        {"name": "PoolAFV", "kind": "AFV", "spawn": (30.0, POOL_BAY_Z), "waypoints": [],
         "facing": 180, "difficulties": ["Normal", "Hard"]},
        # Up and down the patrol road along the south fence, past the gate.
        {"name": "PatrolAFV", "kind": "AFV", "spawn": (-40.0, -72.0),
         "waypoints": [PERIMETER[0], PERIMETER[1]], "speed": 4.0},
        {"name": "BarracksSquad", "kind": "Infantry", "spawn": (14.0, 22.0),
         "waypoints": BARRACKS_TO_HANGARS, "speed": 1.5},
        # A tank comes up the access road, in through the gate, and parks before the second
        # hangar.
        {"name": "ArrivingTank", "kind": "MediumTank", "spawn": (0.0, -112.0),
         "waypoints": [(0.0, -72.0), (0.0, -48.0), (0.0, APRON_Z), (-21.0, APRON_Z)],
         "stop": True, "speed": 3.0, "difficulties": ["Normal", "Hard"]},
        # The heavy tank drives round the motor pool's block: the ring road, the motor pool's
        # lane and the main street.
        {"name": "RingHeavyTank", "kind": "HeavyTank", "spawn": (30.0, -48.0),
         "waypoints": [RING[1], (58.0, POOL_Z), (0.0, POOL_Z), (0.0, -48.0)], "speed": 2.5,
         "difficulties": ["Hard"]},
        # Guards behind the sandbags inside the gate, looking out.
        {"name": "GateGuards", "kind": "Infantry", "spawn": (-7.5, -55.5), "waypoints": [],
         "facing": 180, "difficulties": ["Hard"]},
    ],
    # Low over the access road south of the base, looking up it to the gate.
    "strikeDrone": {"position": [0, 10, -135], "euler": [0, 0, 0]},
    # Tree lines and scrub over the valley floor, kept off the base and its patrol road.
    "vegetation": {"seed": 17, "cellSize": 32, "rules": [
        rule("TreeBroadleaf", 3, 0.22, 8.0, 700, min_weight=0.7, slope=25, scale=(0.8, 1.3),
             clearance=6.0, shadows=50, far=130),
        rule("TreeConifer", 3, 0.12, 7.0, 700, min_weight=0.7, slope=30, scale=(0.8, 1.2),
             clearance=5.0, shadows=50, far=130),
        rule("Bush", 3, 0.7, 3.0, 250, min_weight=0.55, slope=35, scale=(0.7, 1.3), tint=0.18,
             clearance=1.5, shadows=0, far=90),
        rule("Rock", 2, 0.4, 3.5, 350, min_weight=0.4, slope=55, scale=(0.5, 1.4), shadows=0,
             far=90),
        rule("GrassTuft", 3, 30.0, 0.5, 45, min_weight=0.5, slope=35, scale=(0.8, 1.4),
             tint=0.22, clearance=0.5, shadows=0),
    ], "clear": [{"from": [-30.0, 0.0], "to": [30.0, 0.0], "radius": 95.0}]},
    "scoutDrone": {"centre": (0.0, 0.0), "height": 170.0, "radius": 300.0, "fieldOfView": 20.0},
    # The base from over the access road, the hangars beyond the gate.
    "cardCamera": {"position": [-60, 38, -125], "euler": [16, 25, 0]},
    "sun": {"euler": [24, -115, 0], "color": [1, 0.88, 0.70, 1], "intensity": 1.05},
    # A dusty late afternoon: warm low sun, a pale sky, a brown haze along the valley.
    "environment": {
        "ambientLight": [0.30, 0.32, 0.38, 1], "groundAmbientLight": [0.17, 0.15, 0.11, 1],
        "exposure": 1.0, "fog": True, "fogColor": [0.78, 0.74, 0.66, 1],
        "fogStartDistance": 180, "fogEndDistance": 1600, "sky": True,
        "skyColor": [0.34, 0.50, 0.76, 1], "cloudCover": 0.35,
        "cloudColor": [0.98, 0.95, 0.90, 1], "shadows": True, "shadowDistance": 200,
        "shadowResolution": 2048,
    },
}
