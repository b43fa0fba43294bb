"""A top-view plan of a battlefield, north up: the ground shaded by its relief in its splat
colours (roads show as their gravel), cropped to where the battlefield's things are; props and
pads as their footprints; the training gates; every route in its enemy kind's colour with arrows
the way it drives, a dot at its spawn point and a ring where it stops, drawn solid when it takes
part on every difficulty and dashed when only on some, labelled with its kind and difficulties;
the strike drone's launch point; the scout drone's circle; a scale bar and a legend with the
enemy count per kind and difficulty."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from battlefield import terrain as tr
from battlefield.scene import prop_boxes

SPLAT_COLOURS = np.array([[88, 86, 82], [120, 94, 66], [128, 124, 116], [86, 112, 50]], float)
KIND_COLOURS = {"Truck": (250, 200, 40), "MediumTank": (230, 70, 50), "Buggy": (60, 200, 250),
                "AFV": (250, 130, 30), "HeavyTank": (170, 30, 30), "SUV": (240, 240, 240),
                "Infantry": (200, 90, 230)}
DIFFICULTIES = ("Easy", "Normal", "Hard")
FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
MAP_PX, LEGEND_PX = 1024, 400
MARGIN = 25.0  # metres of ground shown round the outermost thing
INK, PAPER = (20, 22, 26), (238, 236, 230)


def font(size, bold=False):
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    try:
        return ImageFont.truetype(FONT_DIR + name, size)
    except OSError:
        return ImageFont.load_default()


def hillshade(h, cell, sun=(-1.0, 1.0, 1.2), exaggerate=3.0):
    gz, gx = np.gradient(h * exaggerate, cell)  # rows run south
    n = np.stack([-gx, gz, np.ones_like(h)], axis=-1)  # east, north, up
    n /= np.linalg.norm(n, axis=-1, keepdims=True)
    s = np.array(sun) / np.linalg.norm(sun)
    return np.clip(n @ s, 0, 1)


def difficulties(route):
    return tuple(route.get("difficulties") or DIFFICULTIES)


def things(field, layout):
    """Every (x, z) the plan must show."""
    pts = [tuple(p[1]) for p in field.get("props", [])]
    pts += [tuple(p["at"]) for p in field.get("pads", [])]
    for route in layout.routes.values():
        spawn, waypoints = layout.route_points(route)
        pts += [spawn] + waypoints
    pts += [tuple(g["at"]) for g in field.get("training", {}).get("gates", [])]
    lx, _, lz = layout.launch()
    pts.append((lx, lz))
    return pts


def extent(field, layout):
    """The square (centre x, centre z, half side) that the plan shows."""
    pts = np.array(things(field, layout), float)
    lo, hi = pts.min(axis=0) - MARGIN, pts.max(axis=0) + MARGIN
    half = min(max(float((hi - lo).max()) / 2, 80.0), tr.NEAR_HALF)
    cx, cz = [float(np.clip(c, -tr.NEAR_HALF + half, tr.NEAR_HALF - half)) for c in (lo + hi) / 2]
    return cx, cz, half


def ground(near, weights, cx, cz, half):
    near_up = np.asarray(Image.fromarray(near.astype(np.float32), "F").resize(
        (tr.SPLAT_SIZE, tr.SPLAT_SIZE), Image.Resampling.BILINEAR))
    colour = (weights.astype(float) / 255) @ SPLAT_COLOURS
    shade = 0.35 + 0.75 * hillshade(near_up, tr.NEAR_CELL * (tr.NEAR_SAMPLES - 1) / tr.SPLAT_SIZE)
    img = Image.fromarray(np.clip(colour * shade[..., None], 0, 255).astype(np.uint8))
    texel = tr.SPLAT_SIZE / (2 * tr.NEAR_HALF)
    box = ((cx - half + tr.NEAR_HALF) * texel, (tr.NEAR_HALF - cz - half) * texel,
           (cx + half + tr.NEAR_HALF) * texel, (tr.NEAR_HALF - cz + half) * texel)
    return img.resize((MAP_PX, MAP_PX), Image.Resampling.BICUBIC, box=box)


def dashed(draw, a, b, fill, width, dash=10.0, gap=7.0):
    length = math.dist(a, b)
    if length < 1e-6:
        return
    ux, uy = (b[0] - a[0]) / length, (b[1] - a[1]) / length
    t = 0.0
    while t < length:
        e = min(t + dash, length)
        draw.line([(a[0] + ux * t, a[1] + uy * t), (a[0] + ux * e, a[1] + uy * e)], fill=fill,
                  width=width)
        t = e + gap


def arrow(draw, a, b, fill):
    """An arrowhead at the middle of a→b, pointing along it."""
    length = math.dist(a, b)
    if length < 30:
        return
    ux, uy = (b[0] - a[0]) / length, (b[1] - a[1]) / length
    mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
    tip = (mx + ux * 7, my + uy * 7)
    left = (mx - ux * 5 - uy * 6, my - uy * 5 + ux * 6)
    right = (mx - ux * 5 + uy * 6, my - uy * 5 - ux * 6)
    draw.polygon([tip, left, right], fill=fill, outline=INK)


def footprint(draw, at, yaw, size_x, size_z, fill, outline):
    """A box's footprint turned by `yaw` degrees (as the scene turns it about the vertical)."""
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    corners = []
    for dx, dz in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        x, z = dx * size_x / 2, dz * size_z / 2
        corners.append(at(x * c + z * s, -x * s + z * c))
    draw.polygon(corners, fill=fill, outline=outline)


def label(draw, xy, text, fnt, fill):
    x, y = xy
    draw.text((x, y), text, font=fnt, fill=fill, stroke_width=3, stroke_fill=INK)


def prop_extent(kind):
    """The prop's size across all its collider boxes; a prop without any (a track on the
    ground) shows as a small mark."""
    boxes = prop_boxes(kind)
    if not boxes:
        return (1.2, 0.0, 1.2)
    return (max(2 * abs(c[0]) + s[0] for c, s in boxes), 0.0,
            max(2 * abs(c[2]) + s[2] for c, s in boxes))


def draw_map(img, layout, cx, cz, half):
    field = layout.field
    draw = ImageDraw.Draw(img)
    scale = MAP_PX / (2 * half)

    def at(x, z, ox=0.0, oz=0.0):
        return ((x + ox - cx + half) * scale, (cz + half - z - oz) * scale)

    # The battlefield's edge, 320 m across, where it is in view.
    edge = 160
    draw.rectangle([*at(-edge, edge), *at(edge, -edge)], outline=(255, 255, 255))
    s = field.get("scoutDrone")
    if s is not None:
        x, y = at(*s["centre"])
        r = s["radius"] * scale
        draw.ellipse([x - r, y - r, x + r, y + r], outline=(200, 220, 255), width=2)
    for p in field.get("pads", []):
        (px, pz), size = p["at"], p["size"]
        colour = tuple(int(255 * c) for c in p.get("color", [0.6, 0.6, 0.6])[:3])
        footprint(draw, lambda x, z: at(px, pz, x, z), 0, size[0], size[2], colour, INK)
    for p in field.get("props", []):
        kind, (px, pz) = p[0], p[1]
        yaw = p[2] if len(p) > 2 else 0.0
        k = p[3] if len(p) > 3 else 1.0
        size = prop_extent(kind)
        green = kind in ("Tree", "Pine", "Bush")
        footprint(draw, lambda x, z: at(px, pz, x, z), yaw, max(size[0] * k, 1.2),
                  max(size[2] * k, 1.2), (34, 70, 30) if green else (60, 52, 44), INK)
    for gate in field.get("training", {}).get("gates", []):
        (gx, gz), yaw, width = gate["at"], gate["yaw"], gate["width"]
        rx, rz = math.cos(math.radians(yaw)), -math.sin(math.radians(yaw))
        a = at(gx - rx * width / 2, gz - rz * width / 2)
        b = at(gx + rx * width / 2, gz + rz * width / 2)
        dashed(draw, a, b, (255, 255, 255), 2, 5, 4)
        for x, y in (a, b):
            draw.ellipse([x - 4, y - 4, x + 4, y + 4], fill=(255, 120, 0), outline=INK)

    small = font(15, bold=True)
    for offset, route in enumerate(layout.routes.values()):
        colour = KIND_COLOURS.get(route["kind"], (255, 0, 255))
        shift = (offset % 3 - 1) * 5.0  # routes on one road side by side, across the road
        spawn, waypoints = layout.route_points(route)
        pts = [at(*spawn)] + [at(*w) for w in waypoints]
        if waypoints and not route.get("stop", False):
            pts.append(at(*waypoints[0]))
        every = difficulties(route) == DIFFICULTIES
        for a, b in zip(pts[:-1], pts[1:]):
            length = max(math.dist(a, b), 1e-6)
            nx, ny = -(b[1] - a[1]) / length * shift, (b[0] - a[0]) / length * shift
            a, b = (a[0] + nx, a[1] + ny), (b[0] + nx, b[1] + ny)
            if every:
                draw.line([a, b], fill=colour, width=3)
            else:
                dashed(draw, a, b, colour, 3)
            arrow(draw, a, b, colour)
        x, y = at(*spawn)
        draw.ellipse([x - 7, y - 7, x + 7, y + 7], fill=colour, outline=INK, width=2)
        if route.get("stop", False) and waypoints:
            sx, sy = at(*waypoints[-1])
            draw.ellipse([sx - 9, sy - 9, sx + 9, sy + 9], outline=colour, width=3)
        tag = route["kind"] if every else f"{route['kind']} {''.join(d[0] for d in difficulties(route))}"
        label(draw, (x + 9, y - 22 + (offset % 2) * 26), tag, small, colour)

    lx, _, lz = layout.launch()
    x, y = at(lx, lz)
    draw.polygon([(x, y - 12), (x - 9, y + 8), (x + 9, y + 8)], fill=(255, 255, 255), outline=INK)

    # A scale bar and north.
    bar = 50 if half > 120 else 20
    x0, y0 = 24, MAP_PX - 30
    draw.rectangle([x0, y0, x0 + bar * scale, y0 + 8], fill=(255, 255, 255), outline=INK)
    label(draw, (x0, y0 - 24), f"{bar} m", font(16, bold=True), (255, 255, 255))
    nx, ny = MAP_PX - 34, 30
    draw.polygon([(nx, ny - 16), (nx - 10, ny + 10), (nx, ny + 4), (nx + 10, ny + 10)],
                 fill=(255, 255, 255), outline=INK)
    label(draw, (nx - 6, ny + 12), "N", font(16, bold=True), (255, 255, 255))


def counts(layout):
    """kind -> [count on Easy, Normal, Hard], kinds in the order they first appear."""
    out = {}
    for route in layout.routes.values():
        row = out.setdefault(route["kind"], [0, 0, 0])
        for i, d in enumerate(DIFFICULTIES):
            row[i] += d in difficulties(route)
    return out


def draw_legend(img, layout, half):
    draw = ImageDraw.Draw(img)
    x0 = MAP_PX + 20
    title, body, bold = font(26, bold=True), font(16), font(16, bold=True)
    draw.text((x0, 20), layout.name, font=title, fill=INK)
    draw.text((x0, 56), f"{2 * half:.0f} m across, north up", font=body, fill=INK)
    y = 100
    draw.text((x0, y), "Enemies", font=bold, fill=INK)
    y += 26
    cols = [x0 + 130, x0 + 205, x0 + 290]
    for c, d in zip(cols, DIFFICULTIES):
        draw.text((c, y), d, font=bold, fill=INK)
    y += 24
    table = counts(layout)
    for kind, row in table.items():
        draw.rectangle([x0, y + 2, x0 + 16, y + 16], fill=KIND_COLOURS.get(kind, (255, 0, 255)),
                       outline=INK)
        draw.text((x0 + 24, y), kind, font=body, fill=INK)
        for c, n in zip(cols, row):
            draw.text((c + 14, y), str(n), font=body, fill=INK)
        y += 24
    draw.line([(x0, y + 2), (x0 + 340, y + 2)], fill=INK)
    y += 8
    draw.text((x0 + 24, y), "All", font=bold, fill=INK)
    for i, c in enumerate(cols):
        draw.text((c + 14, y), str(sum(row[i] for row in table.values())), font=bold, fill=INK)
    y += 44

    draw.text((x0, y), "Routes", font=bold, fill=INK)
    y += 28
    grey = (90, 90, 90)
    draw.line([(x0, y + 9), (x0 + 40, y + 9)], fill=grey, width=3)
    arrow(draw, (x0 - 10, y + 9), (x0 + 50, y + 9), grey)
    draw.text((x0 + 52, y), "drives this way, every difficulty", font=body, fill=INK)
    y += 26
    dashed(draw, (x0, y + 9), (x0 + 40, y + 9), grey, 3)
    draw.text((x0 + 52, y), "only on some (E N H after the kind)", font=body, fill=INK)
    y += 26
    draw.ellipse([x0 + 13, y + 2, x0 + 27, y + 16], fill=grey, outline=INK, width=2)
    draw.text((x0 + 52, y), "spawn point", font=body, fill=INK)
    y += 26
    draw.ellipse([x0 + 11, y, x0 + 29, y + 18], outline=grey, width=3)
    draw.text((x0 + 52, y), "stops here", font=body, fill=INK)
    y += 40

    draw.text((x0, y), "Places", font=bold, fill=INK)
    y += 28
    draw.polygon([(x0 + 20, y), (x0 + 11, y + 18), (x0 + 29, y + 18)], fill=(255, 255, 255),
                 outline=INK)
    draw.text((x0 + 52, y), "strike drone launch", font=body, fill=INK)
    y += 26
    draw.ellipse([x0 + 2, y + 2, x0 + 38, y + 16], outline=(120, 150, 210), width=2)
    draw.text((x0 + 52, y), "scout drone's circle", font=body, fill=INK)
    y += 26
    draw.rectangle([x0 + 10, y + 3, x0 + 30, y + 15], fill=(60, 52, 44), outline=INK)
    draw.text((x0 + 52, y), "prop, pad or building", font=body, fill=INK)
    y += 26
    draw.rectangle([x0 + 14, y + 3, x0 + 26, y + 15], fill=(34, 70, 30), outline=INK)
    draw.text((x0 + 52, y), "tree or bush (placed)", font=body, fill=INK)
    y += 26
    if layout.field.get("training", {}).get("gates"):
        for gx in (x0 + 6, x0 + 34):
            draw.ellipse([gx - 4, y + 5, gx + 4, y + 13], fill=(255, 120, 0), outline=INK)
        draw.text((x0 + 52, y), "training gate (its poles)", font=body, fill=INK)
        y += 26
    draw.rectangle([x0 + 4, y + 3, x0 + 36, y + 15], outline=(160, 160, 160))
    draw.text((x0 + 52, y), "edge of the 320 m battlefield", font=body, fill=INK)
    y += 40

    # One line a route: what drives it, how fast, how it ends, on which difficulties.
    draw.text((x0, y), "Route", font=bold, fill=INK)
    for c, head in ((x0 + 130, "kind"), (x0 + 235, "m/s"), (x0 + 280, "way"), (x0 + 330, "on")):
        draw.text((c, y), head, font=bold, fill=INK)
    y += 22
    line = font(14)
    for route in layout.routes.values():
        if y > MAP_PX - 24:
            draw.text((x0, y), "…", font=line, fill=INK)
            break
        _, waypoints = layout.route_points(route)
        way = "still" if not waypoints else ("stops" if route.get("stop", False) else "loops")
        on = "".join(d[0] for d in difficulties(route))
        draw.text((x0, y), route["name"][:16], font=line, fill=INK)
        draw.rectangle([x0 + 130, y + 3, x0 + 140, y + 13],
                       fill=KIND_COLOURS.get(route["kind"], (255, 0, 255)), outline=INK)
        draw.text((x0 + 145, y), route["kind"], font=line, fill=INK)
        speed = f"{route.get('speed', 3.5):g}" if waypoints else "-"
        draw.text((x0 + 235, y), speed, font=line, fill=INK)
        draw.text((x0 + 280, y), way, font=line, fill=INK)
        draw.text((x0 + 330, y), on, font=line, fill=INK)
        y += 19


def top_view(folder, layout, near, far, weights):
    folder.mkdir(parents=True, exist_ok=True)
    cx, cz, half = extent(layout.field, layout)
    plan = Image.new("RGB", (MAP_PX + LEGEND_PX, MAP_PX), PAPER)
    view = ground(near, weights, cx, cz, half)
    draw_map(view, layout, cx, cz, half)  # on the map alone, so nothing spills on the legend
    plan.paste(view, (0, 0))
    draw_legend(plan, layout, half)
    path = folder / f"{layout.name}_top.png"
    plan.save(path)
    return path
