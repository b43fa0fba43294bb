"""Tileable noise and image helpers for the texture and terrain scripts.

Every field here wraps around at the image edges, so a texture built from them tiles without a
seam. Randomness comes only from numpy Generators seeded by the caller, so output is the same on
every run.
"""
import struct
import zlib

import numpy as np

N = 512  # texture side in pixels


def rng(seed):
    return np.random.default_rng(seed)


def normalise(a):
    lo, hi = float(a.min()), float(a.max())
    return (a - lo) / (hi - lo + 1e-12)


def spectral(r, n=N, beta=2.0, lo=1.0, hi=None, aniso=(1.0, 1.0)):
    """Gaussian noise with a 1/f^beta power spectrum between frequencies lo..hi (cycles per
    image). Periodic by construction; returned in 0..1."""
    white = r.standard_normal((n, n))
    fy = np.fft.fftfreq(n)[:, None] * n * aniso[1]
    fx = np.fft.fftfreq(n)[None, :] * n * aniso[0]
    f = np.sqrt(fx * fx + fy * fy)
    amp = np.where(f > 0, 1.0 / np.maximum(f, 1e-6) ** (beta / 2), 0.0)
    amp[f < lo] = 0.0
    if hi is not None:
        amp *= np.exp(-((f / hi) ** 2))
    out = np.real(np.fft.ifft2(np.fft.fft2(white) * amp))
    return normalise(out)


def lattice(r, period, n=N):
    """Smooth value noise on a period x period lattice that wraps; period must divide n."""
    grid = r.random((period, period))
    t = np.arange(n) * period / n
    i0 = np.floor(t).astype(int)
    f = t - i0
    f = f * f * f * (f * (f * 6 - 15) + 10)
    i1 = (i0 + 1) % period
    a = grid[i0][:, i0] * (1 - f)[None, :] + grid[i0][:, i1] * f[None, :]
    b = grid[i1][:, i0] * (1 - f)[None, :] + grid[i1][:, i1] * f[None, :]
    return a * (1 - f)[:, None] + b * f[:, None]


def fbm(r, base=4, octaves=6, gain=0.5, n=N):
    """Sum of lattice octaves, doubling frequency each time, 0..1."""
    total = np.zeros((n, n))
    amp, period = 1.0, base
    for _ in range(octaves):
        if period > n:
            break
        total += amp * lattice(r, period, n)
        amp *= gain
        period *= 2
    return normalise(total)


def ridged(r, base=4, octaves=6, gain=0.5, n=N):
    total = np.zeros((n, n))
    amp, period = 1.0, base
    for _ in range(octaves):
        if period > n:
            break
        v = 1.0 - np.abs(lattice(r, period, n) * 2 - 1)
        total += amp * v * v
        amp *= gain
        period *= 2
    return normalise(total)


def worley(r, cells, n=N, jitter=1.0):
    """Cellular noise on a cells x cells wrapped grid. Returns (f1, f2, id) with distances in
    cell units and id the index of the nearest feature point (for per-cell colours)."""
    pts = (r.random((cells, cells, 2)) - 0.5) * jitter + 0.5
    ys, xs = np.mgrid[0:n, 0:n] * (cells / n)
    cy, cx = np.floor(ys).astype(int), np.floor(xs).astype(int)
    f1 = np.full((n, n), 1e9)
    f2 = np.full((n, n), 1e9)
    ids = np.zeros((n, n), dtype=np.int64)
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            gy, gx = cy + dy, cx + dx
            wy, wx = gy % cells, gx % cells
            p = pts[wy, wx]
            d = np.hypot(gx + p[..., 0] - xs, gy + p[..., 1] - ys)
            cid = wy * cells + wx
            closer = d < f1
            f2 = np.where(closer, f1, np.minimum(f2, d))
            ids = np.where(closer, cid, ids)
            f1 = np.where(closer, d, f1)
    return f1, f2, ids


def sample(field, ys, xs):
    """Bilinear lookup of a periodic field at fractional pixel coordinates (wraps)."""
    n0, n1 = field.shape
    y0 = np.floor(ys).astype(int)
    x0 = np.floor(xs).astype(int)
    fy, fx = ys - y0, xs - x0
    y0 %= n0
    x0 %= n1
    y1, x1 = (y0 + 1) % n0, (x0 + 1) % n1
    return ((field[y0, x0] * (1 - fx) + field[y0, x1] * fx) * (1 - fy)
            + (field[y1, x0] * (1 - fx) + field[y1, x1] * fx) * fy)


def warp(field, wy, wx, amount):
    """Domain warp: field looked up at positions moved by (wy, wx) in -0.5..0.5 * amount px."""
    n = field.shape[0]
    ys, xs = np.mgrid[0:n, 0:n].astype(float)
    return sample(field, ys + (wy - 0.5) * amount, xs + (wx - 0.5) * amount)


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def blur(a, radius):
    """Periodic Gaussian blur via FFT (radius = sigma in px)."""
    n0, n1 = a.shape[:2]
    fy = np.fft.fftfreq(n0)[:, None]
    fx = np.fft.fftfreq(n1)[None, :]
    g = np.exp(-2 * (np.pi * radius) ** 2 * (fx * fx + fy * fy))
    if a.ndim == 2:
        return np.real(np.fft.ifft2(np.fft.fft2(a) * g))
    return np.stack([np.real(np.fft.ifft2(np.fft.fft2(a[..., c]) * g))
                     for c in range(a.shape[2])], axis=-1)


def palette(t, stops):
    """Maps 0..1 to colour through [(t, (r, g, b)), ...] stops (0..255)."""
    ts = np.array([s[0] for s in stops])
    cs = np.array([s[1] for s in stops], dtype=float)
    return np.stack([np.interp(t, ts, cs[:, c]) for c in range(3)], axis=-1)


def shade(height, strength, light=(-0.6, -0.6)):
    """Cheap baked light from a periodic height field: 1 +- slope toward the light."""
    gy = np.roll(height, -1, 0) - np.roll(height, 1, 0)
    gx = np.roll(height, -1, 1) - np.roll(height, 1, 1)
    return 1.0 + strength * (gx * light[0] + gy * light[1])


def normal_map(height, strength):
    """Tangent-space normals from a periodic height field (0..1 per pixel * strength):
    red = +X to the right, green = +Y to the top of the image, blue = out of the surface."""
    h = height * strength
    dx = (np.roll(h, -1, 1) - np.roll(h, 1, 1)) * 0.5
    drow = (np.roll(h, -1, 0) - np.roll(h, 1, 0)) * 0.5
    nx, ny, nz = -dx, drow, np.ones_like(h)
    length = np.sqrt(nx * nx + ny * ny + nz * nz)
    rgb = np.stack([nx, ny, nz], axis=-1) / length[..., None]
    return np.clip(np.round((rgb * 0.5 + 0.5) * 255), 0, 255).astype(np.uint8)


def to_u8(rgb):
    return np.clip(np.round(rgb), 0, 255).astype(np.uint8)


def _chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def mark_srgb(png):
    """Adds an sRGB chunk (perceptual intent) right after IHDR, so viewers and loaders know the
    colour data is sRGB-encoded."""
    ihdr_end = 8 + 4 + 4 + 13 + 4
    return png[:ihdr_end] + _chunk(b"sRGB", b"\x00") + png[ihdr_end:]
