"""Mission3, Column: a convoy on the march along a farm road that sweeps round open fields in a
horseshoe, in from the south-west, east past a farmstead, north round the bend and back west to
leave by the north-west. An AFV leads, trucks and SUVs follow, a heavy tank closes it; every
vehicle drives the same road at the same speed, starting one spacing behind the one ahead, so the
gaps a pilot reads from the scout view hold; Hard adds vehicles to a longer column. A convoy not
stopped reaches the road's end and halts there in order, each one spacing behind the one ahead.
Tree lines stand on the banks between the fields, telegraph poles along the southern road. A warm
late afternoon, the sun low in the west. Keys: see DevPolygon.py."""
import math

from battlefield.vegetation import rule

# The road, its corners in the order the column drives them.
ROAD = [(-188.0, -144.5), (-130.0, -118.0), (-50.0, -112.0), (30.0, -92.0), (100.0, -58.0),
        (140.0, -5.0), (138.0, 55.0), (95.0, 100.0), (20.0, 118.0), (-60.0, 108.0),
        (-135.0, 125.0), (-188.0, 151.0)]
FARM_LANE = [(27.5, -92.6), (14.0, -22.0)]

SPACING = 28.0  # metres between one vehicle and the next: past the crowd's reach of each other
SPEED = 3.0     # m/s, every vehicle of the column, the heavy tank's pace
TAIL = 10.0     # metres along the road where the longest column's last vehicle starts

# The column front to back; each slot names the difficulties it drives on, so each column is
# unbroken: its heavy tank closes it at the slot behind its last truck or SUV.
ALL = None
SLOTS = [
    ("AFV", ALL), ("Truck", ALL), ("SUV", ALL), ("Truck", ALL),
    ("HeavyTank", ["Easy"]), ("SUV", ["Normal", "Hard"]),
    ("Truck", ["Normal", "Hard"]),
    ("HeavyTank", ["Normal"]), ("SUV", ["Hard"]),
    ("Truck", ["Hard"]),
    ("HeavyTank", ["Hard"]),
]
# Where each slot drives: Normal and Hard skip the Easy tank's slot, Hard the Normal one's.
ORDER = {"Easy": [0, 1, 2, 3, 4], "Normal": [0, 1, 2, 3, 5, 6, 7],
         "Hard": [0, 1, 2, 3, 5, 6, 8, 9, 10]}


def lengths(points):
    out = [0.0]
    for (ax, az), (bx, bz) in zip(points[:-1], points[1:]):
        out.append(out[-1] + math.hypot(bx - ax, bz - az))
    return out


ALONG = lengths(ROAD)
END = ALONG[-1] - 4.0  # the lead halts short of the road's end


def at(s):
    """The point s metres along the road."""
    for i in range(len(ROAD) - 1):
        if s <= ALONG[i + 1] or i == len(ROAD) - 2:
            (ax, az), (bx, bz) = ROAD[i], ROAD[i + 1]
            t = (s - ALONG[i]) / (ALONG[i + 1] - ALONG[i])
            return (round(ax + (bx - ax) * t, 2), round(az + (bz - az) * t, 2))
    raise ValueError(s)


def place(slot):
    """How many vehicles drive ahead of a slot (the same on every difficulty it drives on)."""
    ahead = {ORDER[d].index(slot) for d in ORDER if slot in ORDER[d]}
    assert len(ahead) == 1, f"slot {slot} sits at different places in the column"
    return ahead.pop()


def column_route(slot):
    kind, difficulties = SLOTS[slot]
    assert set(difficulties or ORDER) == {d for d in ORDER if slot in ORDER[d]}, slot
    k = place(slot)
    start = TAIL + (len(ORDER["Hard"]) - 1 - k) * SPACING
    stop = END - k * SPACING
    # The corners between its start and its halt, then the halt: the first is also the nearest,
    # so the vehicle joins its route ahead of it, never behind.
    ahead = [ROAD[i] for i in range(len(ROAD)) if start + 1.0 < ALONG[i] < stop - 1.0]
    waypoints = ahead + [at(stop)]
    spawn = at(start)
    first = math.dist(spawn, waypoints[0])
    assert all(math.dist(spawn, w) > first for w in waypoints[1:]), f"slot {slot} joins behind"
    route = {"name": f"Column{slot + 1}{kind}", "kind": kind, "spawn": spawn,
             "waypoints": waypoints, "stop": True, "speed": SPEED}
    if difficulties:
        route["difficulties"] = difficulties
    return route


def beside(s, side, off):
    """A point `off` metres right (side 1) or left (side -1) of the road, s metres along it."""
    (x, z), (x2, z2) = at(s), at(s + 1.0)
    length = math.hypot(x2 - x, z2 - z)
    rx, rz = (z2 - z) / length, -(x2 - x) / length
    return (round(x + side * rx * off, 1), round(z + side * rz * off, 1))


# Telegraph poles along the southern road, on its outer side: tall enough to meet a low pass.
POLES = [("Pole", beside(s, -1, 10.0), 0, 1.0) for s in range(30, 330, 40)]

# The farmstead inside the bend, at the end of its lane: house, barn, hay, a fenced yard, trees.
FARM = [
    ("House", (-2.0, -8.0), 90, 1.0), ("Barn", (24.0, 2.0), 0, 1.0),
    ("HayStack", (32.0, -10.0), 0, 1.0), ("HayStack", (35.0, -10.0), 10, 1.0),
    ("HayBale", (16.0, 14.0), 20, 1.0), ("HayBale", (18.5, 15.0), 35, 1.0),
    ("Tree", (-12.0, 6.0), 40, 1.2), ("Tree", (-14.0, -20.0), 160, 1.0),
    ("Tree", (6.0, 18.0), 250, 1.1), ("Crate", (10.0, -14.0), 15, 1.0),
] + [("Fence", (x, -30.0), 0, 1.0) for x in (-9.0, -6.0, -3.0, 8.0, 11.0, 14.0)] + [
    ("Fence", (-10.5, z), 90, 1.0) for z in (-28.5, -25.5, -22.5, -19.5, -16.5)]

# Round bales left in rows on the mown fields either side of the farm.
BALES = [("HayBale", (x, z), (x * 7 + z * 3) % 180, 1.0) for x, z in [
    (-70, -60), (-62, -58), (-54, -61), (-46, -57), (-70, -20), (-61, -22), (-52, -18),
    (-44, -21), (70, 20), (79, 24), (88, 21), (74, -25), (83, -22), (92, -26),
    (-120, 40), (-111, 44), (-102, 41)]]
# Hay stacks at field corners.
STACKS = [("HayStack", (-88, 10), 90, 1.0), ("HayStack", (48, 58), 20, 1.0),
          ("HayStack", (-150, -40), 0, 1.0)]

# The banks between the fields, each a tree line: across the inside of the horseshoe and round
# its outside, kept clear of the road.
HEDGES = [
    [(-100.0, -95.0), (-98.0, 20.0), (-96.0, 90.0)],
    [(-96.0, 20.0), (-40.0, 28.0)],
    [(55.0, -52.0), (60.0, 40.0), (70.0, 85.0)],
    [(60.0, 40.0), (118.0, 38.0)],
    [(-168.0, -95.0), (-170.0, 100.0)],
    [(-175.0, -172.0), (-60.0, -142.0), (60.0, -128.0)],
    [(-170.0, 165.0), (-60.0, 140.0), (60.0, 150.0), (150.0, 125.0)],
    [(178.0, -85.0), (178.0, 95.0)],
]

FIELD = {
    "name": "Mission3",
    "terrain": {
        # The land falls gently to the south-east; the road follows it, nearly level.
        "roadPlane": {"c": 2.0, "a": -0.004, "b": 0.006},
        "roadWidth": 7.0,
        "seed": 300,
        "hills": {"height": 24.0, "start": 200.0, "rise": 0.05},
        "roll": 2.0,
        "maxSlope": 25,
    },
    "roads": [("Road", ROAD), ("FarmLane", FARM_LANE)],
    "pads": [],
    "hedges": HEDGES,
    "hedgeWidth": 3.0,
    "props": POLES + FARM + BALES + STACKS,
    "routes": [column_route(slot) for slot in range(len(SLOTS))],
    # Low south of the road's southern arm, looking north across it to the farm.
    "strikeDrone": {"position": [0, 10, -168], "euler": [0, 0, 0]},
    "vegetation": {"seed": 13, "cellSize": 32, "rules": [
        # Tree lines: only the banks' full bare earth carries them, clear of the roads.
        rule("TreeBroadleaf", 1, 16.0, 4.0, 700, min_weight=0.95, slope=25, scale=(0.85, 1.35),
             clearance=5.0, shadows=50, far=130),
        rule("Bush", 1, 8.0, 2.2, 250, min_weight=0.9, slope=30, scale=(0.8, 1.4), tint=0.15,
             clearance=3.0, shadows=0, far=90),
        # A few bushes out on the fields, and grass.
        rule("Bush", 3, 0.04, 3.0, 250, min_weight=0.9, slope=30, scale=(0.6, 1.1), tint=0.2,
             clearance=3.0, shadows=0, far=90),
        rule("GrassTuft", 3, 24.0, 0.5, 45, min_weight=0.5, slope=35, scale=(0.8, 1.4),
             tint=0.22, clearance=0.5, shadows=0),
    ]},
    "scoutDrone": {"centre": (-10.0, -45.0), "height": 200.0, "radius": 340.0,
                   "fieldOfView": 20.0},
    # The column on the southern road and the farm beyond, from the south-west and above.
    "cardCamera": {"position": [-150, 32, -185], "euler": [12, 55, 0]},
    "sun": {"euler": [24, -115, 0], "color": [1, 0.86, 0.66, 1], "intensity": 1.1},
    # A warm late afternoon over the fields: golden haze, a soft blue sky, a few high clouds.
    "environment": {
        "ambientLight": [0.33, 0.32, 0.36, 1], "groundAmbientLight": [0.18, 0.15, 0.10, 1],
        "exposure": 1.0, "fog": True, "fogColor": [0.86, 0.79, 0.66, 1],
        "fogStartDistance": 180, "fogEndDistance": 1600, "sky": True,
        "skyColor": [0.34, 0.52, 0.80, 1], "cloudCover": 0.3,
        "cloudColor": [1.0, 0.95, 0.88, 1], "shadows": True, "shadowDistance": 200,
        "shadowResolution": 2048,
    },
}
