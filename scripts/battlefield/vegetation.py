"""Vegetation rules for a battlefield's description, and the keep-out list the generator draws
from its roads, routes, pads, props and launch point. Splat layers: 1 dirt, 2 rock, 3 grass."""

import math


def rule(model, layer, density, spacing, draw, min_weight=0.5, slope=30.0, scale=(0.8, 1.2),
         tint=0.1, clearance=0.0, shadows=60.0, far=0.0):
    """`far`: metres past which the cells show the model's plainer "_Far" version. Only near
    copies cast shadows: filling the sun's map with whole woods costs more than a frame has."""
    plain = {"farModel": f"Models/Props/{model}_Far", "farDistance": far} if far else {}
    return {"model": f"Models/Props/{model}", **plain, "layer": layer, "minWeight": min_weight,
            "density": density, "maxSlope": slope, "spacing": spacing, "clearance": clearance,
            "scale": list(scale), "tint": tint, "drawDistance": draw, "castShadows": shadows > 0,
            "shadowDistance": shadows}


def point(x, z, radius):
    return {"from": [x, z], "to": [x, z], "radius": radius}


def keep_out(layout, field, props):
    """Clear of every road piece, the routes' spawn points, the pads, the props and the launch
    point; trees come first in the rules, so the smaller things fill in around them."""
    out = [{"from": list(a), "to": list(b), "radius": layout.road_half + 1.5}
           for a, b in layout.road_segments().values()]
    for route in field["routes"]:
        x, z = route["spawn"]
        out.append(point(x, z, 8.0))
    for x, z, sx, sz in layout.pad_boxes().values():
        out.append(point(x, z, round(math.hypot(sx / 2, sz / 2) + 2.0, 2)))
    for x, z, radius in props:
        out.append(point(x, z, radius))
    launch = field["strikeDrone"]["position"]
    out.append(point(launch[0], launch[2], 14.0))
    return out


def component(layout, field, props):
    v = field["vegetation"]
    return {"$type": "Vegetation", "seed": v.get("seed", 1), "cellSize": v.get("cellSize", 32),
            "rules": v["rules"],
            # "clear": more keep-out strokes of the description's own (a fenced yard)
            "keepOut": keep_out(layout, field, props) + list(v.get("clear", []))}
