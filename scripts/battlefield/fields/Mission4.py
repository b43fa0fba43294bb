"""Mission4, Factory: an industrial yard on flat ground. A paved yard road rings the works with a
centre road across it; two production halls stand along its north side and one on the west,
each with a loading bay, a boiler house with two chimneys and a pipe rack on the east, a rail
track with a gantry crane and stacked containers to the south, where the gate road comes in.
Trucks ring the yard (a column of two from Normal), one drives in from the gate to the north
bay and stops, an SUV patrols the other way round, a squad walks along the containers in the
yard to its north end, and on Hard a buggy runs figures of eight through the centre road. The tall things stand round the edge of the yard and between
the halls, close enough to the bays to punish a wide line. An overcast autumn afternoon. Keys:
see DevPolygon.py."""

from battlefield.vegetation import rule

# The yard road's corners, clockwise from the south-west; the centre road and the gate on x = 0.
LOOP = [(-70.0, -60.0), (-70.0, 50.0), (70.0, 50.0), (70.0, -60.0)]
GATE = [(0.0, -122.0), (0.0, -60.0)]
CENTRE = [(0.0, -60.0), (0.0, 50.0)]
NORTH_BAY = [(-40.0, 50.0), (-40.0, 62.0)]  # stops short of the dock of the north-west hall
WEST_BAY = [(-70.0, 0.0), (-82.0, 0.0)]  # before the dock of the west hall
RAIL_Z = -88.0
# The buggy's figure of eight: up the centre road, round the east half, along the south road
# round the west half, down the centre and round both halves the other way; no turning back.
EIGHT = [(0.0, 50.0), LOOP[2], LOOP[3], (0.0, -60.0), LOOP[0], LOOP[1], (0.0, 50.0), (0.0, -60.0),
         LOOP[3], LOOP[2], (0.0, 50.0), LOOP[1], LOOP[0], (0.0, -60.0)]

# Pipe racks: from the boiler house up the east side, along the back of the halls, and a bridge
# between the two halls (8 m pieces; yaw 90 runs one along z).
PIPES = ([("PipeRack", (84.0, float(z)), 90) for z in range(-36, 93, 8)] +
         [("PipeRack", (float(x), 98.0), 0) for x in range(-4, 85, 8)] +
         [("PipeRack", (0.0, float(z)), 90) for z in (74, 82, 90)])
RAILS = [("RailTrack", (float(x), RAIL_Z), 0) for x in range(-140, 141, 20)]
CONTAINERS = [
    # Rail yard, either side of the crane and by the track.
    ("ContainerStack", (-122.0, -104.0), 0), ("ContainerStack", (-86.0, -105.0), 0),
    ("Container", (-124.0, -72.0), 0), ("ContainerBlue", (-116.0, -72.5), 0),
    ("ContainerBlue", (-73.0, -78.0), 0), ("Container", (-46.0, -79.0), 90),
    ("ContainerStack", (118.0, -104.0), 90), ("Container", (96.0, -103.0), 0),
    # Inside the yard, low enough to fly over, high enough to hide a squad.
    ("ContainerStack", (-35.0, -8.0), 90), ("Container", (-35.0, -26.0), 0),
    ("ContainerBlue", (-35.0, 10.0), 0), ("Container", (32.0, -30.0), 0),
    ("ContainerBlue", (38.0, 8.0), 90), ("ContainerStack", (30.0, 24.0), 0),
]
BUILDINGS = [
    ("Hall", (-40.0, 80.0), 180), ("Hall", (40.0, 80.0), 180), ("Hall", (-100.0, 0.0), 90),
    ("Block", (102.0, 4.0), 270),  # the boiler house
    ("Chimney", (114.0, 16.0), 0), ("Chimney", (114.0, -9.0), 0),
    ("GantryCrane", (-100.0, RAIL_Z), 0),
    ("Crate", (-56.0, 64.0), 10), ("Crate", (-54.5, 64.3), 80), ("Tyres", (54.0, 63.0), 20),
    # The gate's walls, low enough to fly over on the way in.
    ("Wall", (-14.0, -118.0), 0), ("Wall", (-18.0, -118.0), 0), ("Wall", (14.0, -118.0), 0),
    ("Wall", (18.0, -118.0), 0),
]

FIELD = {
    "name": "Mission4",
    "terrain": {
        "roadPlane": {"c": 2.0, "a": 0.002, "b": 0.003},
        "roadWidth": 7.0,
        "seed": 400,
        "hills": {"height": 26.0, "start": 175.0, "rise": 0.05},
        "roll": 0.0,  # a levelled works site
        "maxSlope": 25,
        # The concrete of the yard, its bays and the rail yard.
        "paved": [(-80.0, -70.0, 80.0, 58.0), (-62.0, 58.0, 62.0, 70.0),
                  (-92.0, -14.0, -80.0, 14.0), (-132.0, -98.0, 132.0, -78.0),
                  (88.0, -20.0, 120.0, 26.0)],
    },
    "roads": [(f"Yard{i}", [LOOP[i], LOOP[(i + 1) % 4]]) for i in range(4)] + [
        ("Gate", GATE), ("Centre", CENTRE), ("NorthBay", NORTH_BAY), ("WestBay", WEST_BAY)],
    "pads": [],
    "props": BUILDINGS + PIPES + RAILS + CONTAINERS,
    "routes": [
        # Round the yard road clockwise; from Normal a second truck follows 20 m behind.
        {"name": "YardTruck", "kind": "Truck", "spawn": (-70, -4), "waypoints": LOOP[1:] + LOOP[:1],
         "speed": 3.5},
        {"name": "YardTruck2", "kind": "Truck", "spawn": (-70, -24),
         "waypoints": LOOP[1:] + LOOP[:1], "speed": 3.5, "difficulties": ["Normal", "Hard"]},
        # In from the gate, up the centre road and into the north bay, where it stops.
        {"name": "BayTruck", "kind": "Truck", "spawn": (0, -112),
         "waypoints": [(0, -60), (0, 50), NORTH_BAY[0], NORTH_BAY[1]], "stop": True,
         "speed": 3.0},
        # The other way round, faster.
        {"name": "PatrolSuv", "kind": "SUV", "spawn": (70, 0),
         "waypoints": [LOOP[2], LOOP[1], LOOP[0], LOOP[3]], "speed": 4.0},
        {"name": "Buggy", "kind": "Buggy", "spawn": (0, -20),
         "waypoints": EIGHT, "speed": 4.0, "difficulties": ["Hard"]},
        # On foot from cover to cover, along the yard's containers to its north end.
        {"name": "YardSquad", "kind": "Infantry", "spawn": (-46, -36),
         "waypoints": [(-46, -8), (-46, 18)], "stop": True, "speed": 1.2},
    ],
    # Low over the gate road south of the yard, looking in.
    "strikeDrone": {"position": [0, 9, -142], "euler": [0, 0, 0]},
    # A few trees and scrub round the works, grass on the verges.
    "vegetation": {"seed": 41, "cellSize": 32, "rules": [
        rule("TreeBroadleaf", 3, 0.30, 7.0, 700, min_weight=0.8, slope=25, scale=(0.8, 1.2),
             clearance=5.0, shadows=50, far=130),
        rule("TreeConifer", 3, 0.12, 6.0, 700, min_weight=0.8, slope=30, scale=(0.8, 1.1),
             clearance=5.0, shadows=50, far=130),
        rule("Bush", 3, 0.8, 2.5, 250, min_weight=0.6, slope=35, scale=(0.7, 1.3), tint=0.25,
             clearance=1.5, shadows=0, far=90),
        rule("GrassTuft", 3, 30.0, 0.5, 45, min_weight=0.6, slope=35, scale=(0.7, 1.3),
             tint=0.35, clearance=0.5, shadows=0),
    ]},
    "scoutDrone": {"centre": (0.0, -10.0), "height": 165.0, "radius": 300.0,
                   "fieldOfView": 22.0},
    # The halls, the crane and the chimneys from over the gate.
    "cardCamera": {"position": [-60, 30, -135], "euler": [14, 25, 0]},
    "sun": {"euler": [34, 150, 0], "color": [1, 0.95, 0.88, 1], "intensity": 0.85},
    # An overcast afternoon: flat grey light, a pale sky, heavy cloud, a little smog.
    "environment": {
        "ambientLight": [0.36, 0.37, 0.40, 1], "groundAmbientLight": [0.17, 0.16, 0.15, 1],
        "exposure": 1.0, "fog": True, "fogColor": [0.66, 0.67, 0.68, 1],
        "fogStartDistance": 120, "fogEndDistance": 1200, "sky": True,
        "skyColor": [0.42, 0.50, 0.60, 1], "cloudCover": 0.8,
        "cloudColor": [0.86, 0.86, 0.87, 1], "shadows": True, "shadowDistance": 200,
        "shadowResolution": 2048,
    },
}
