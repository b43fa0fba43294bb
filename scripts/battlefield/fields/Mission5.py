"""Mission5, the developers' battlefield: the works of Mission4 at dusk, turned into an armoured
depot. The halls, chimneys, pipes, track and crane stand where they stood; the yard holds the
hardest mix of all: a heavy tank rolls in from the gate to the north bay, an AFV patrols the
yard road against a truck, a squad walks the rail yard to cover; from Normal a medium tank
backs up to the west bay; on Hard an SUV runs the yard road and a buggy figures of eight through
the centre road. The sun is down on the western hills, the sky deep blue, the haze
rose and cold. Keys: see DevPolygon.py."""
import copy

from battlefield.fields import Mission4 as works

LOOP, NORTH_BAY, WEST_BAY = works.LOOP, works.NORTH_BAY, works.WEST_BAY
EIGHT = works.EIGHT

FIELD = copy.deepcopy(works.FIELD)
FIELD["name"] = "Mission5"
FIELD["terrain"]["seed"] = 500
FIELD["routes"] = [
    # In from the gate, up the centre road to the north bay, where it stops: slow and big.
    {"name": "HeavyTank", "kind": "HeavyTank", "spawn": (0, -110),
     "waypoints": [(0, -60), (0, 50), NORTH_BAY[0], NORTH_BAY[1]], "stop": True, "speed": 2.5},
    # Round the yard road against each other.
    {"name": "YardTruck", "kind": "Truck", "spawn": (-70, -4), "waypoints": LOOP[1:] + LOOP[:1],
     "speed": 3.5},
    {"name": "PatrolAfv", "kind": "AFV", "spawn": (70, 0),
     "waypoints": [LOOP[2], LOOP[1], LOOP[0], LOOP[3]], "speed": 4.0},
    {"name": "RailSquad", "kind": "Infantry", "spawn": (-58, -70),
     "waypoints": [(-72, -70), (-84, -70)], "stop": True, "speed": 1.2},
    {"name": "BayTank", "kind": "MediumTank", "spawn": (-70, -40),
     "waypoints": [WEST_BAY[0], WEST_BAY[1]], "stop": True, "speed": 2.5,
     "difficulties": ["Normal", "Hard"]},
    {"name": "PatrolSuv", "kind": "SUV", "spawn": (20, -60),
     "waypoints": [LOOP[3], LOOP[2], LOOP[1], LOOP[0]], "speed": 4.0, "difficulties": ["Hard"]},
    {"name": "Buggy", "kind": "Buggy", "spawn": (0, -20),
     "waypoints": EIGHT,
     "speed": 4.0, "difficulties": ["Hard"]},
]
FIELD["vegetation"] = copy.deepcopy(works.FIELD["vegetation"])
FIELD["vegetation"]["seed"] = 51
# The depot from the rail yard, the chimneys against the last light.
FIELD["cardCamera"] = {"position": [60, 26, -135], "euler": [12, -25, 0]}
# Dusk: a low orange sun in the west, a dim blue sky and a rose haze.
FIELD["sun"] = {"euler": [7, 255, 0], "color": [1, 0.58, 0.34, 1], "intensity": 0.75}
FIELD["environment"] = {
    "ambientLight": [0.17, 0.19, 0.30, 1], "groundAmbientLight": [0.09, 0.08, 0.09, 1],
    "exposure": 1.2, "fog": True, "fogColor": [0.50, 0.40, 0.44, 1],
    "fogStartDistance": 90, "fogEndDistance": 1000, "sky": True,
    "skyColor": [0.12, 0.16, 0.36, 1], "cloudCover": 0.45,
    "cloudColor": [0.92, 0.60, 0.50, 1], "shadows": True, "shadowDistance": 180,
    "shadowResolution": 2048,
}
