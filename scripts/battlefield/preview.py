"""A top view of a battlefield for its plan: the near map shaded in its splat colours, north up,
with every route drawn in its enemy kind's colour (a dot at the spawn point, a ring where a
route stops), the props as dark dots, the strike drone's launch point as a white triangle and
the scout drone's circle."""
import numpy as np
from PIL import Image, ImageDraw

from battlefield import terrain as tr

SPLAT_COLOURS = np.array([[88, 86, 82], [120, 94, 66], [128, 124, 116], [86, 112, 50]], float)
KIND_COLOURS = {"Truck": (250, 200, 40), "MediumTank": (230, 70, 50), "Buggy": (60, 200, 250),
                "AFV": (250, 130, 30), "HeavyTank": (170, 30, 30), "SUV": (240, 240, 240),
                "Infantry": (200, 90, 230)}


def hillshade(h, cell, sun=(-1.0, 1.0, 1.2), exaggerate=3.0):
    gz, gx = np.gradient(h * exaggerate, cell)  # rows run south
    n = np.stack([-gx, gz, np.ones_like(h)], axis=-1)  # east, north, up
    n /= np.linalg.norm(n, axis=-1, keepdims=True)
    s = np.array(sun) / np.linalg.norm(sun)
    return np.clip(n @ s, 0, 1)


def top_view(folder, layout, near, far, weights, px=1024):
    folder.mkdir(parents=True, exist_ok=True)
    near_up = np.asarray(Image.fromarray(near.astype(np.float32), "F").resize(
        (tr.SPLAT_SIZE, tr.SPLAT_SIZE), Image.Resampling.BILINEAR))
    colour = (weights.astype(float) / 255) @ SPLAT_COLOURS
    shade = 0.35 + 0.75 * hillshade(near_up, tr.NEAR_CELL * (tr.NEAR_SAMPLES - 1) / tr.SPLAT_SIZE)
    img = Image.fromarray(np.clip(colour * shade[..., None], 0, 255).astype(np.uint8))
    img = img.resize((px, px), Image.Resampling.BILINEAR)
    draw = ImageDraw.Draw(img)
    scale = px / (2 * tr.NEAR_HALF)

    def at(x, z):
        return ((x + tr.NEAR_HALF) * scale, (tr.NEAR_HALF - z) * scale)

    half = 160 * scale
    c = px / 2
    draw.rectangle([c - half, c - half, c + half, c + half], outline=(255, 255, 255))
    for p in layout.field.get("props", []):
        x, y = at(*p[1])
        draw.ellipse([x - 2, y - 2, x + 2, y + 2], fill=(20, 40, 20))
    for offset, route in enumerate(layout.routes.values()):
        colour = KIND_COLOURS.get(route["kind"], (255, 0, 255))
        shift = (offset % 3 - 1) * 2  # routes on one road side by side
        spawn, waypoints = layout.route_points(route)
        pts = [at(*spawn)] + [at(*w) for w in waypoints]
        if waypoints and not route.get("stop", False):
            pts.append(at(*waypoints[0]))
        draw.line([(x + shift, y + shift) for x, y in pts], fill=colour, width=2)
        x, y = at(*spawn)
        draw.ellipse([x - 6, y - 6, x + 6, y + 6], fill=colour, outline=(0, 0, 0))
        if route.get("stop", False) and waypoints:
            x, y = at(*waypoints[-1])
            draw.ellipse([x - 7, y - 7, x + 7, y + 7], outline=colour, width=2)
    lx, _, lz = layout.launch()
    x, y = at(lx, lz)
    draw.polygon([(x, y - 9), (x - 7, y + 6), (x + 7, y + 6)], fill=(255, 255, 255),
                 outline=(0, 0, 0))
    s = layout.field.get("scoutDrone")
    if s is not None:
        x, y = at(*s["centre"])
        r = s["radius"] * scale
        draw.ellipse([x - r, y - r, x + r, y + r], outline=(200, 220, 255), width=1)
    path = folder / f"{layout.name}_top.png"
    img.save(path)
    return path
