"""Mission1, MountainRoad: a narrow road winding up a valley between steep rocky slopes, south to
north. Trucks climb it, one to the pass where it stops, others up and back down again; a buggy
runs the road fast; on Hard a squad on foot guards the pass. Rocks line the road and pines stand
on the slopes, close enough to punish a careless line. A cool clear morning, the sun low in the
east. Keys: see DevPolygon.py."""
import math

from battlefield.vegetation import rule

# The valley floor winds about x = 18 sin(2 pi z / 260 + 0.4); the road wanders across it.
VALLEY = {"amplitude": 18.0, "wavelength": 260.0, "phase": 0.4, "floor": 40.0, "wall": 55.0,
          "height": 44.0}


def valley_centre(z):
    return VALLEY["amplitude"] * math.sin(z / VALLEY["wavelength"] * 2 * math.pi + VALLEY["phase"])


def road_x(z):
    return valley_centre(z) + 8.0 * math.sin(z / 110.0 * 2 * math.pi + 1.1)


# Corners every 25 m up the valley, on whole decimetres so the scene reads cleanly.
CORNERS = [(round(road_x(z), 1), float(z)) for z in range(-175, 176, 25)]


def along(i, t):
    """A point t of the way from corner i to corner i + 1."""
    (ax, az), (bx, bz) = CORNERS[i], CORNERS[i + 1]
    return (round(ax + (bx - ax) * t, 2), round(az + (bz - az) * t, 2))


UP = CORNERS[1:]
UP_AND_DOWN = CORNERS[1:] + CORNERS[-2::-1]  # closes from the bottom back onto the road
TOP = CORNERS[-1]
# The pass: a flat lay-by beside the road's top, where the squad walks between the rocks.
PASS = (TOP[0] + 12.0, TOP[1] - 8.0)


def beside(i, t, side, off):
    """A point off the road: `off` metres to the right (side 1) or left (side -1) of the road
    t of the way along piece i."""
    (ax, az), (bx, bz) = CORNERS[i], CORNERS[i + 1]
    length = math.hypot(bx - ax, bz - az)
    rx, rz = (bz - az) / length, -(bx - ax) / length  # right of the way up
    x, z = ax + (bx - ax) * t, az + (bz - az) * t
    return (round(x + side * rx * off, 1), round(z + side * rz * off, 1))


# Clear of the road's edge by a metre or more, whatever their size.
ROCKS = [("Rock", beside(i, t, s, 4.0 + scale), yaw, scale) for i, t, s, _, yaw, scale in [
    (0, 0.5, 1, 5.5, 20, 1.6), (1, 0.3, -1, 5.0, 75, 1.9), (2, 0.7, 1, 6.0, 140, 1.4),
    (3, 0.2, -1, 5.5, 200, 2.2), (4, 0.6, 1, 5.0, 260, 1.7), (5, 0.4, -1, 6.5, 310, 1.5),
    (6, 0.8, 1, 5.5, 35, 2.0), (7, 0.3, -1, 5.0, 95, 1.6), (8, 0.6, 1, 6.0, 160, 1.8),
    (9, 0.5, -1, 5.5, 230, 2.1), (10, 0.2, 1, 5.0, 290, 1.5), (11, 0.7, -1, 6.0, 340, 1.9),
    (12, 0.4, 1, 5.5, 50, 1.7), (13, 0.3, -1, 5.5, 120, 2.0),
]] + [("RockSlab", beside(i, t, s, o), yaw, 1.5) for i, t, s, o, yaw in [
    (2, 0.1, -1, 7.0, 30), (6, 0.3, -1, 7.5, 250), (10, 0.8, -1, 7.0, 100), (12, 0.9, 1, 8.0, 10),
]] + [("Rock", (PASS[0] + dx, PASS[1] + dz), yaw, 2.4) for dx, dz, yaw in [
    (6.0, 8.0, 10), (9.0, -3.0, 80), (5.0, -11.0, 160)]]

# Pines stand back from the road, taller than a low approach: a line flown across a bend
# rather than along the road meets them.
PINES = [("Pine", beside(i, t, s, o + 7.0), (i * 47) % 360, scale) for i, t, s, o, scale in [
    (0, 0.2, -1, 13.0, 1.0), (0, 0.8, 1, 15.0, 1.1), (1, 0.6, 1, 12.0, 0.9),
    (2, 0.4, -1, 14.0, 1.2), (3, 0.7, 1, 13.0, 1.0), (4, 0.1, -1, 12.5, 1.1),
    (4, 0.9, -1, 16.0, 0.9), (5, 0.5, 1, 14.0, 1.2), (6, 0.1, -1, 13.0, 1.0),
    (7, 0.7, 1, 12.0, 1.1), (8, 0.2, -1, 15.0, 0.9), (9, 0.8, 1, 13.5, 1.0),
    (10, 0.5, -1, 12.0, 1.2), (11, 0.2, 1, 14.0, 1.0), (12, 0.6, -1, 13.0, 1.1),
    (13, 0.8, 1, 12.5, 0.9), (1, 0.1, -1, 22.0, 1.3), (3, 0.4, 1, 24.0, 1.2),
    (5, 0.9, -1, 23.0, 1.3), (7, 0.2, 1, 25.0, 1.1), (9, 0.3, -1, 22.0, 1.2),
    (11, 0.6, 1, 24.0, 1.3), (13, 0.1, -1, 23.0, 1.2),
]]

FIELD = {
    "name": "Mission1",
    "terrain": {
        # The road climbs 6.5 % to the north; the walls rise 44 m over 55 m either side.
        "roadPlane": {"c": 4.0, "a": 0.0, "b": 0.065},
        "roadWidth": 6.0,
        "seed": 100,
        "hills": {"height": 60.0, "start": 120.0, "rise": 0.09},
        "roll": 1.5,
        "valley": VALLEY,
        "heightMin": -24.0, "heightStep": 0.0025, "farMin": -32.0,
        "maxSlope": 60,
        "edgeBlend": True,
    },
    "roads": [("Road", CORNERS)],
    "pads": [],
    "props": ROCKS + PINES,
    "routes": [
        # The lead truck climbs to the pass and stops there; on Normal and Hard a second truck
        # follows it 15 m behind.
        {"name": "LeadTruck", "kind": "Truck", "spawn": along(0, 0.7), "waypoints": UP,
         "stop": True, "speed": 3.0},
        {"name": "SecondTruck", "kind": "Truck", "spawn": along(0, 0.1), "waypoints": UP,
         "stop": True, "speed": 3.0, "difficulties": ["Normal", "Hard"]},
        # Up to the pass and back down, again and again.
        {"name": "SupplyTruck", "kind": "Truck", "spawn": along(5, 0.5),
         "waypoints": UP_AND_DOWN[5:] + UP_AND_DOWN[:5], "speed": 3.5},
        {"name": "Buggy", "kind": "Buggy", "spawn": along(10, 0.5),
         "waypoints": UP_AND_DOWN[10:] + UP_AND_DOWN[:10], "speed": 5.0},
        # The squad guarding the pass stands among its rocks, facing down the road.
        {"name": "Squad", "kind": "Infantry", "spawn": PASS, "waypoints": [], "facing": 180,
         "difficulties": ["Hard"]},
    ],
    # Low over the valley floor south of the road, looking up the valley.
    "strikeDrone": {"position": [round(valley_centre(-200.0), 1), 12, -200], "euler": [0, 0, 0]},
    # Pines on the valley floor and the lower slopes, scree on the walls, grass by the road.
    "vegetation": {"seed": 11, "cellSize": 32, "rules": [
        rule("TreeConifer", 3, 0.35, 6.0, 700, min_weight=0.5, slope=32, scale=(0.8, 1.3),
             clearance=5.0, shadows=50, far=130),
        rule("Rock", 2, 0.6, 3.5, 350, min_weight=0.4, slope=60, scale=(0.5, 1.8), shadows=0,
             far=90),
        rule("Bush", 3, 0.6, 2.5, 250, min_weight=0.5, slope=35, scale=(0.6, 1.2), tint=0.15,
             clearance=1.5, shadows=0, far=90),
        rule("GrassTuft", 3, 30.0, 0.5, 45, min_weight=0.5, slope=35, scale=(0.7, 1.3),
             tint=0.2, clearance=0.5, shadows=0),
    ]},
    "scoutDrone": {"centre": (round(valley_centre(0.0), 1), 0.0), "height": 190.0,
                   "radius": 330.0, "fieldOfView": 20.0},
    "sun": {"euler": [26, 70, 0], "color": [1, 0.92, 0.80, 1], "intensity": 1.05},
    # A cool clear mountain morning: deep blue sky, long blue haze, high broken cloud.
    "environment": {
        "ambientLight": [0.27, 0.33, 0.46, 1], "groundAmbientLight": [0.14, 0.14, 0.12, 1],
        "exposure": 1.0, "fog": True, "fogColor": [0.62, 0.70, 0.82, 1],
        "fogStartDistance": 220, "fogEndDistance": 1900, "sky": True,
        "skyColor": [0.20, 0.42, 0.80, 1], "cloudCover": 0.55,
        "cloudColor": [0.96, 0.96, 0.99, 1], "shadows": True, "shadowDistance": 220,
        "shadowResolution": 2048,
    },
}
