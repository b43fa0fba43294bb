"""DevPolygon: the small test mission. A looping road with a spur, three trucks driving the loop
and a tank that drives up the spur and stops, a few obstacles, gentle hills, late morning.

Keys (every battlefield): points are (x, z) in metres, Y up, X east, Z north; the battlefield is
the 320 m square round the origin, the height map 512 m, the far ring beyond it.
- terrain: roadPlane (the road level y = c + a x + b z; every road, route and pad lies on it),
  roadWidth, seed (noise), hills (height of the hills past the battlefield, distance they start
  at, how the ridges rise toward the horizon), roll (height of the battlefield's own bumps),
  valley (optional: walls either side of a winding floor), heightMin/heightStep/farMin (16-bit
  ranges), maxSlope (the steepest the battlefield may be), edgeBlend (ease the near map's edge
  into the far ring, for steep land crossing it).
- roads: (name, corners) polylines of straight pieces; the ground is flat and asphalt there.
- pads: boxes on flattened ground (name, at, size, color), on the objects layer.
- props: (kind, at[, yaw[, scale]]) of the shared kit (scene.PROPS), standing on the ground.
- hedges (optional): polylines of banks of bare earth between fields, hedgeWidth wide; a
  vegetation rule on the dirt layer with a minWeight near 1 grows tree lines on them only.
- routes: name, kind (EnemyId), spawn, waypoints, stop (halt at the last point instead of
  looping back to the first), speed, difficulties (the ones it takes part in; none: all).
- strikeDrone: the launch point (position, euler). scoutDrone (optional): centre, height,
  radius and fieldOfView of its circle.
- sun, environment: the Light and the RenderSettings fields.
- training (optional): gates to fly through and the place of the guides.
- vegetation (optional): seed, cellSize and the rules (battlefield.vegetation.rule) of the
  instanced woods, bushes, rocks and grass; kept clear of roads, routes, pads, props and the
  launch point.
- cardCamera (optional): position and euler of the mission card's picture.
"""

from battlefield.vegetation import rule

STONE, CRATE = [0.55, 0.53, 0.50, 1], [0.52, 0.40, 0.26, 1]
# The loop's corners, centred on the origin where the scout drone circles.
LOOP = [(-60.0, -40.0), (60.0, -40.0), (60.0, 40.0), (-60.0, 40.0)]
SPUR = [(0.0, 40.0), (0.0, 95.0)]

FIELD = {
    "name": "DevPolygon",
    "terrain": {
        "roadPlane": {"c": 1.0, "a": 0.006, "b": 0.010},
        "roadWidth": 8.0,
        "seed": 0,
        "hills": {"height": 30.0, "start": 140.0, "rise": 0.06},
        "roll": 3.5,
        "maxSlope": 25,
    },
    "roads": [(f"Loop{i}", [LOOP[i], LOOP[(i + 1) % 4]]) for i in range(4)] + [("Spur", SPUR)],
    "pads": [
        {"name": "Bunker", "at": (0, 0), "size": [14, 4, 10], "color": STONE},
        {"name": "CrateStack", "at": (28, 16), "size": [4, 3, 4], "color": CRATE},
        {"name": "Wall", "at": (-30, -16), "size": [16, 3, 1.5], "color": STONE},
        {"name": "Shed", "at": (92, -18), "size": [8, 5, 6], "color": CRATE},
        {"name": "Tower", "at": (-88, 26), "size": [4, 9, 4], "color": STONE},
        {"name": "Crates", "at": (22, 68), "size": [5, 2, 3], "color": CRATE},
    ],
    "routes": [
        {"name": "TruckA", "kind": "Truck", "spawn": (-40, -40), "waypoints": LOOP[1:] + LOOP[:1]},
        {"name": "TruckB", "kind": "Truck", "spawn": (40, 40),
         "waypoints": [LOOP[3], LOOP[0], LOOP[1], LOOP[2]]},
        {"name": "TruckC", "kind": "Truck", "spawn": (60, 0),
         "waypoints": [LOOP[3], LOOP[0], LOOP[1], LOOP[2]][::-1]},
        {"name": "TankA", "kind": "MediumTank", "spawn": (-30, 40),
         "waypoints": [(0, 40), (0, 70), (0, 92)], "stop": True, "speed": 3.0},
    ],
    "strikeDrone": {"position": [0, 8, -80], "euler": [0, 0, 0]},
    # Woods, bushes, rocks and grass over the whole near map.
    "vegetation": {"seed": 7, "cellSize": 32, "rules": [
        rule("TreeBroadleaf", 3, 0.35, 7.0, 700, min_weight=0.7, slope=25, scale=(0.8, 1.3),
             clearance=5.0, shadows=50, far=130),
        rule("TreeConifer", 3, 0.30, 6.0, 700, min_weight=0.6, slope=30, scale=(0.75, 1.2),
             clearance=5.0, shadows=50, far=130),
        rule("Bush", 3, 0.9, 2.5, 250, min_weight=0.55, slope=35, scale=(0.7, 1.4), tint=0.15,
             clearance=1.5, shadows=0, far=90),
        rule("Rock", 2, 0.8, 3.0, 350, min_weight=0.4, slope=55, scale=(0.5, 1.6), shadows=0,
             far=90),
        rule("RockSlab", 1, 0.15, 4.0, 300, min_weight=0.5, slope=40, scale=(0.6, 1.2),
             shadows=0),
        rule("GrassTuft", 3, 40.0, 0.5, 45, min_weight=0.5, slope=35, scale=(0.8, 1.5),
             tint=0.18, clearance=0.5, shadows=0),
    ]},
    # The loop, the bunker and the hills beyond, from the south-west and above.
    "cardCamera": {"position": [-70, 34, -95], "euler": [15, 37, 0]},
    "sun": {"euler": [38, -40, 0], "color": [1, 0.96, 0.88, 1], "intensity": 1.0},
    # Late morning: warm sun, a blue sky over a pale haze, a few clouds.
    "environment": {
        "ambientLight": [0.30, 0.36, 0.46, 1], "groundAmbientLight": [0.16, 0.15, 0.12, 1],
        "exposure": 1.0, "fog": True, "fogColor": [0.70, 0.78, 0.86, 1],
        "fogStartDistance": 150, "fogEndDistance": 1400, "sky": True,
        "skyColor": [0.30, 0.52, 0.82, 1], "cloudCover": 0.4,
        "cloudColor": [0.97, 0.97, 0.99, 1], "shadows": True, "shadowDistance": 200,
        "shadowResolution": 2048,
    },
}
