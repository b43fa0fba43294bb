"""Builds a battlefield's ground from its description: a 16-bit height map of the battlefield
and its margin, a low-detail far ring out to the horizon, a splat map of road / dirt / rock /
grass weights, and a JSON description with the height of every road, route and pad point.
Fixed seeds: a second run writes the same bytes.

World axes: Y up, X east, Z north. Column c of a map is X = west + c * cell; row r is
Z = north - r * cell (row 0 is the north edge, so the PNG reads as a map with north up)."""
import io
import json
import pathlib

import numpy as np
from PIL import Image

REPO = pathlib.Path(__file__).resolve().parent.parent.parent
OUT = REPO / "Assets" / "Resources" / "Terrain"

NEAR_SAMPLES, NEAR_CELL = 513, 1.0  # 512 m square, the 320 m battlefield plus 96 m each side
FAR_SAMPLES, FAR_CELL = 257, 32.0  # 8192 m square around it
FAR_MIN, FAR_STEP = -16.0, 0.01  # 0..65535 -> -16 .. 639.35 m, 1 cm steps
FAR_SINK = 6.0  # metres the far ring sits under the near map inside the near square
SPLAT_SIZE = 1024  # texels over the near square, 0.5 m each
NEAR_HALF = (NEAR_SAMPLES - 1) * NEAR_CELL / 2

BLEND = 14.0  # metres over which the ground eases from road level to the hills
PAD_MARGIN = 3.0  # flat ground around each pad's footprint
SOFT = 3.0  # metres over which the nearest of two roads hands over to the other


class WorldNoise:
    """Smooth value noise over world metres on a fixed lattice (not tiling)."""

    def __init__(self, seed, spacing, extent):
        self.spacing = spacing
        self.count = int(np.ceil(2.9 * extent / spacing)) + 4
        self.origin = -extent - 2 * spacing
        r = np.random.default_rng(seed)
        self.grid = r.random((self.count, self.count)) * 2 - 1
        # each octave turned its own way, so the lattice's axes don't line up into boxes
        a = r.random() * np.pi / 2
        self.cos, self.sin = np.cos(a), np.sin(a)
        self.origin -= extent * 0.42  # room for the turned corners

    def __call__(self, x, z):
        x, z = x * self.cos - z * self.sin, x * self.sin + z * self.cos
        u = (x - self.origin) / self.spacing
        v = (z - self.origin) / self.spacing
        i, j = np.floor(u).astype(int), np.floor(v).astype(int)
        fu, fv = u - i, v - j
        fu = fu * fu * fu * (fu * (fu * 6 - 15) + 10)
        fv = fv * fv * fv * (fv * (fv * 6 - 15) + 10)
        g = self.grid
        a = g[j, i] * (1 - fu) + g[j, i + 1] * fu
        b = g[j + 1, i] * (1 - fu) + g[j + 1, i + 1] * fu
        return a * (1 - fv) + b * fv


FAR_EXTENT = FAR_SAMPLES * FAR_CELL / 2 + 64


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def square_distance(x, z):
    """A rounded-square distance from the middle: follows the square map without the crease a
    plain max(|x|, |z|) leaves along the diagonals."""
    return (x ** 4 + z ** 4) ** 0.25


def segment_distance(x, z, a, b):
    (ax, az), (bx, bz) = a, b
    dx, dz = bx - ax, bz - az
    t = np.clip(((x - ax) * dx + (z - az) * dz) / max(dx * dx + dz * dz, 1e-9), 0, 1)
    return np.hypot(x - ax - t * dx, z - az - t * dz)


def soft_min(distances):
    """A smooth minimum: a plain min leaves a crease in the ground where two roads' reach meets
    (inside a corner); this rounds it. Never more than the true minimum, so the flat ground only
    grows."""
    d = np.stack(distances)
    m = d.min(axis=0)
    return m - SOFT * np.log(np.exp(-(d - m) / SOFT).sum(axis=0))


class Ground:
    """The height of a battlefield's land anywhere, from its description."""

    def __init__(self, layout):
        self.layout = layout
        t = layout.field["terrain"]
        self.shape = t
        seed = t.get("seed", 0)
        self.hills = [WorldNoise(seed + 11 + k, s, FAR_EXTENT)
                      for k, s in enumerate((900, 450, 225, 110))]
        self.ridges = [WorldNoise(seed + 21 + k, s, FAR_EXTENT)
                       for k, s in enumerate((1400, 700, 350))]
        self.rolls = [WorldNoise(seed + 31 + k, s, FAR_EXTENT)
                      for k, s in enumerate((90, 45, 22, 11))]
        self.flat_half = layout.road_half + 1.5  # road level reaches a little past the edge
        self.segments = self.flat_segments()
        self.pads = layout.pad_boxes()
        # (a, b) pieces of the banks that hedges and tree lines grow on, and their half width
        self.hedges = [piece for pts in layout.field.get("hedges", [])
                       for piece in zip(pts[:-1], pts[1:])]
        self.hedge_half = layout.field.get("hedgeWidth", 4.0) / 2

    def level(self, x, z):
        return self.layout.road_height(np.clip(x, -NEAR_HALF, NEAR_HALF),
                                       np.clip(z, -NEAR_HALF, NEAR_HALF))

    def valley_centre(self, z):
        v = self.shape["valley"]
        return v["amplitude"] * np.sin(z / v["wavelength"] * 2 * np.pi + v.get("phase", 0.0))

    def valley(self, x, z):
        """Walls either side of a winding valley floor (none without a valley)."""
        v = self.shape.get("valley")
        if v is None:
            return 0.0
        across = np.abs(x - self.valley_centre(z))
        crag = sum((1 - np.abs(n(x, z))) ** 2 * 0.5 ** k for k, n in enumerate(self.ridges)) / 1.75
        return v["height"] * smoothstep(v["floor"], v["floor"] + v["wall"], across) * (
            0.75 + 0.5 * crag)

    def far(self, x, z):
        """The low-frequency land everywhere: road level in the middle, rising into hills past
        the battlefield and into ridges toward the horizon."""
        h = self.shape["hills"]
        d = square_distance(x, z)
        hills = sum(n(x, z) * 0.5 ** k for k, n in enumerate(self.hills)) / 1.875 * 0.5 + 0.5
        ridge = sum((1 - np.abs(n(x, z))) ** 2 * 0.5 ** k
                    for k, n in enumerate(self.ridges)) / 1.75
        shape = 0.55 * hills + 0.45 * ridge
        amp = h["height"] * smoothstep(h["start"], 256.0, d) + h["rise"] * np.maximum(
            d - 256.0, 0.0) * smoothstep(256.0, 900.0, d)
        v = self.shape.get("valley")
        if v is None:
            return self.level(x, z) + amp * shape
        # the floor runs on to the horizon between the walls; the hills rise beyond them
        across = np.abs(x - self.valley_centre(z))
        amp = amp * smoothstep(v["floor"], v["floor"] + v["wall"], across)
        return self.level(x, z) + amp * shape + self.valley(x, z)

    def rolling(self, x, z):
        """Gentle battlefield hills, a few metres, gone by the near map's edge so it meets the
        far ring exactly."""
        d = square_distance(x, z)
        n = sum(f(x, z) * 0.5 ** k for k, f in enumerate(self.rolls)) / 1.875
        return n * self.shape["roll"] * (1 - smoothstep(170.0, 252.0, d))

    def flat_segments(self):
        """Every road, and each route segment that leaves the roads; a route along a road adds
        nothing, so the smooth minimum over them counts each stretch of road once."""
        segments = list(self.layout.road_segments().values())
        for route in self.layout.routes.values():
            for a, b in self.layout.route_segments(route):
                if not any(on_segment(a, s) and on_segment(b, s) for s in segments):
                    segments.append((a, b))
        return segments

    def road_distance(self, x, z, soft=True):
        d = [segment_distance(x, z, a, b) for a, b in self.segments]
        return soft_min(d) if soft else np.min(np.stack(d), axis=0)

    def pad_distance(self, x, z):
        d = []
        for ox, oz, sx, sz in self.pads.values():
            qx = np.maximum(np.abs(x - ox) - sx / 2, 0)
            qz = np.maximum(np.abs(z - oz) - sz / 2, 0)
            d.append(np.hypot(qx, qz))
        if not d:
            return np.full(np.shape(x), 1e6)
        return np.min(np.stack(d), axis=0)

    def hedge_distance(self, x, z):
        if not self.hedges:
            return np.full(np.shape(x), 1e6)
        return np.min(np.stack([segment_distance(x, z, a, b) for a, b in self.hedges]), axis=0)

    def paved_distance(self, x, z):
        """Metres outside the nearest paved yard (terrain key "paved": (west, south, east,
        north) rectangles laid on the road level), 0 inside; far away without any."""
        d = [np.hypot(np.maximum(np.maximum(x0 - x, x - x1), 0),
                      np.maximum(np.maximum(z0 - z, z - z1), 0))
             for x0, z0, x1, z1 in self.shape.get("paved", [])]
        return np.min(np.stack(d), axis=0) if d else np.full(np.shape(x), 1e6)

    def height(self, x, z):
        natural = self.far(x, z) + self.rolling(x, z)
        road = self.road_distance(x, z)
        pad = self.pad_distance(x, z) + self.flat_half - PAD_MARGIN
        if self.shape.get("paved"):
            pad = np.minimum(pad, self.paved_distance(x, z) + self.flat_half)
        flat = 1 - smoothstep(self.flat_half, self.flat_half + BLEND, soft_min([road, pad]))
        return natural * (1 - flat) + self.layout.road_height(x, z) * flat


def on_segment(p, seg, tolerance=0.5):
    return float(segment_distance(np.array(p[0]), np.array(p[1]), *seg)) < tolerance


def bilinear(h, west, north, cell, x, z):
    c = (x - west) / cell
    r = (north - z) / cell
    c0 = np.clip(np.floor(c).astype(int), 0, h.shape[1] - 2)
    r0 = np.clip(np.floor(r).astype(int), 0, h.shape[0] - 2)
    fc, fr = c - c0, r - r0
    top = h[r0, c0] * (1 - fc) + h[r0, c0 + 1] * fc
    bottom = h[r0 + 1, c0] * (1 - fc) + h[r0 + 1, c0 + 1] * fc
    return top * (1 - fr) + bottom * fr


def grid(samples, cell):
    half = (samples - 1) * cell / 2
    xs = -half + np.arange(samples) * cell
    zs = half - np.arange(samples) * cell  # row 0 is the north edge
    return np.meshgrid(xs, zs)


def quantise(h, lo, step):
    v = np.round((h - lo) / step)
    if v.min() < 0 or v.max() > 65535:
        raise SystemExit(f"heights {h.min():.2f}..{h.max():.2f} m leave the 16-bit range")
    return v.astype(np.uint16)


def splat(ground):
    """RGBA weights: R road, G dirt, B rock, A grass; they add up to 255 in every texel."""
    n = SPLAT_SIZE
    cell = NEAR_CELL * (NEAR_SAMPLES - 1) / n
    xs = -NEAR_HALF + (np.arange(n) + 0.5) * cell
    zs = NEAR_HALF - (np.arange(n) + 0.5) * cell
    x, z = np.meshgrid(xs, zs)
    h = ground.height(x, z)
    gz, gx = np.gradient(h, cell)
    slope = np.degrees(np.arctan(np.hypot(gx, gz)))
    half = ground.layout.road_half
    road_d = ground.road_distance(x, z, soft=False)
    pad_d = ground.pad_distance(x, z)
    noise = sum(f(x * 1.7 + 300, z * 1.7 - 200) * 0.5 ** k
                for k, f in enumerate(ground.rolls)) / 1.875
    road = 1 - smoothstep(half - 0.4, half + 0.2, road_d)
    if ground.shape.get("paved"):
        # concrete yards read as the road's asphalt, worn at their edges
        road = np.maximum(road, 1 - smoothstep(-0.5 + noise, 1.0 + noise,
                                               ground.paved_distance(x, z)))
    shoulder = 1 - smoothstep(half + 2.0 + noise, half + 4.5 + 3.0 * noise, road_d)
    worn = 1 - smoothstep(1.0, 5.0 + 2.0 * noise, pad_d)
    patches = smoothstep(0.35, 0.55, noise) * 0.8
    # a bank of bare earth under each hedge, where the tree lines' rule finds full dirt
    bank = 1 - smoothstep(ground.hedge_half, ground.hedge_half + 1.5 + 0.5 * noise,
                          ground.hedge_distance(x, z))
    dirt = np.clip(np.maximum.reduce([shoulder, worn, patches, bank]), 0, 1)
    rise = h - ground.level(x, z)
    rock = np.clip(smoothstep(18.0, 28.0, slope) + smoothstep(13.0, 19.0, rise + 6 * noise), 0, 1)
    rock *= 1 - road
    dirt *= (1 - road) * (1 - rock)
    grass = (1 - road) * (1 - rock) * (1 - dirt)
    w = np.stack([road, dirt, rock, grass], axis=-1)
    w /= w.sum(axis=-1, keepdims=True)
    q = np.floor(w * 255).astype(int)
    q[..., 3] += 255 - q.sum(axis=-1)  # rounding goes to grass so each texel sums to 255
    return q.astype(np.uint8)


def png(img):
    buf = io.BytesIO()
    img.save(buf, "PNG", optimize=True)
    return buf.getvalue()


def png16(values):
    return png(Image.fromarray(values.astype("<u2"), "I;16"))


def points_json(ground, height_at):
    lay = ground.layout

    def p3(x, z):
        return [round(float(x), 3), round(float(lay.road_height(x, z)), 3), round(float(z), 3)]

    routes = {}
    for name, route in lay.routes.items():
        spawn, waypoints = lay.route_points(route)
        routes[name] = {"spawn": p3(*spawn), "waypoints": [p3(*w) for w in waypoints]}
    out = {
        # each piece west to east, or south to north
        "roads": {name: [p3(*a), p3(*b)] for name, (a, b) in
                  ((n, sorted(seg)) for n, seg in lay.road_segments().items())},
        "routes": routes,
        "obstacles": {
            name: {"ground": round(float(height_at(ox, oz)), 3),
                   "footprint": [pad["size"][0], pad["size"][2]]}
            for name, (ox, oz, _, _), pad in
            ((n, box, lay.pads[n]) for n, box in ground.pads.items())
        },
    }
    launch = lay.launch()
    below = float(height_at(launch[0], launch[2]))
    out["launch"] = {"position": launch, "groundBelow": round(below, 3),
                     "clearance": round(launch[1] - below, 3)}
    return out


def build(layout):
    """The terrain files of a battlefield (path -> bytes), its Ground, and the near map, far
    ring and splat weights for previews."""
    name = layout.name
    t = layout.field["terrain"]
    near_min, near_step = t.get("heightMin", -16.0), t.get("heightStep", 0.001)
    ground = Ground(layout)
    x, z = grid(NEAR_SAMPLES, NEAR_CELL)
    near = ground.height(x, z)
    fx, fz = grid(FAR_SAMPLES, FAR_CELL)
    far = ground.far(fx, fz)
    if t.get("edgeBlend"):
        # Steep land crossing the near map's edge: its last 48 m ease into what the far ring's
        # coarse cells draw there, so the two meet without a step.
        coarse = bilinear(far, -FAR_CELL * (FAR_SAMPLES - 1) / 2, FAR_CELL * (FAR_SAMPLES - 1) / 2,
                          FAR_CELL, x, z)
        w = smoothstep(NEAR_HALF - 48.0, NEAR_HALF, np.maximum(np.abs(x), np.abs(z)))
        near = near * (1 - w) + coarse * w
    near_q = quantise(near, near_min, near_step)
    # far samples strictly inside the near square sink under it, so the whole ring can be drawn
    # beneath the near map without poking through; its edge samples stay on the shared land
    inner = (np.abs(fx) < NEAR_HALF) & (np.abs(fz) < NEAR_HALF)
    far = np.where(inner, np.minimum(far, ground.height(fx, fz)) - FAR_SINK, far)
    far_min = t.get("farMin", FAR_MIN)
    far_q = quantise(far, far_min, FAR_STEP)
    weights = splat(ground)
    near_size = (NEAR_SAMPLES - 1) * NEAR_CELL
    far_size = (FAR_SAMPLES - 1) * FAR_CELL

    def height_at(px, pz):
        return ground.height(np.array(px, float), np.array(pz, float))

    info = {
        "about": f"{name} ground. Y up, X east, Z north, metres. Column c: x = west + c * "
                 "cellSize; row r: z = north - r * cellSize (row 0 north). Height = heightMin "
                 "+ sample * heightStep. Road surface: y = c + a * x + b * z (roadPlane).",
        "near": {"file": f"{name}_height.png", "samples": NEAR_SAMPLES,
                 "cellSize": NEAR_CELL, "size": near_size, "west": -near_size / 2,
                 "north": near_size / 2, "heightMin": near_min, "heightStep": near_step,
                 "heightMax": round(near_min + 65535 * near_step, 6)},
        "far": {"file": f"{name}_far.png", "samples": FAR_SAMPLES, "cellSize": FAR_CELL,
                "size": far_size, "west": -far_size / 2, "north": far_size / 2,
                "heightMin": far_min, "heightStep": FAR_STEP,
                "heightMax": round(far_min + 65535 * FAR_STEP, 3),
                "innerSquare": near_size, "innerSink": FAR_SINK},
        "splat": {"file": f"{name}_splat.png", "texels": SPLAT_SIZE,
                  "texelSize": near_size / SPLAT_SIZE, "west": -near_size / 2,
                  "north": near_size / 2, "channels": ["road", "dirt", "rock", "grass"]},
        "battlefield": {"size": 320.0},
        "roadPlane": layout.plane,
        "roadHalfWidth": layout.road_half,
        "flatHalfWidth": ground.flat_half,
        "points": points_json(ground, height_at),
    }
    files = {
        OUT / f"{name}_height.png": png16(near_q),
        OUT / f"{name}_far.png": png16(far_q),
        OUT / f"{name}_splat.png": png(Image.fromarray(weights, "RGBA")),
        OUT / f"{name}_terrain.json": (json.dumps(info, indent=2) + "\n").encode(),
    }
    return files, ground, (near, far, weights)
