"""The player's drones. Two strike quadcopters (a carbon X frame, four motors, a tilted camera at
the front, a strapped battery on top, a charge bracket under the nose) whose propellers are nodes
Prop_FL/FR/RL/RR spinning about y on their motor axes, each with a see-through PropDisc_* for
speed; and a fixed-wing scout with a pusher propeller (Prop_Rear about z) and a camera ball
(Gimbal). Origins at the body centre, sizes as the drone templates."""
import math

from mathutils import Matrix

from common import rot

CORNERS = {"FL": (-1, 1), "FR": (1, 1), "RL": (-1, -1), "RR": (1, -1)}


def propeller(m, name, pivot, radius, blades, spin):
    """Blades with a little pitch about their own length, a hub, and the blur disc."""
    p = m.part("Prop_" + name, pivot)
    x, y, z = pivot
    r = radius
    outline = [(0.012, -0.011), (0.45 * r, -0.014), (r - 0.006, -0.008), (r, 0.0),
               (r - 0.006, 0.007), (0.45 * r, 0.012), (0.012, 0.01)]
    for k in range(blades):
        turn = rot("y", spin + 360 * k / blades) @ rot("x", 12 * (1 if name in ("FL", "RR") else -1))
        p.prism(outline, "y", -0.0015, 0.0015, "PropGrey",
                xf=Matrix.Translation(pivot) @ turn)
    p.cyl((x, y, z), 0.011, 0.012, "y", "Motor", 8)
    p.lathe([(0.004, 0.006), (0, 0.014)], "y", (x, y, z), "Motor", 6)
    d = m.part("PropDisc_" + name, pivot)
    d.cyl((x, y + 0.001, z), r, 0.002, "y", "PropDisc", 24)


def quad(m, a, ym, prop_r, body, mount, accent, blades):
    """a: half the motor spacing; ym: motor top height; body: (width, height, length)."""
    w, h, l = body
    frame = m.part("Frame")
    ya = ym - 0.032  # arm plates under the motors
    frame.box((0, ya, 0), (w * 0.75, 0.006, l), "Carbon", 0.002)
    arm = math.sqrt(2) * a + 0.02
    for name, (sx, sz) in CORNERS.items():
        frame.box((sx * a / 2, ya, sz * a / 2), (0.034, 0.007, arm), "Carbon", 0.002,
                  xf=rot("y", 45 * sx * sz))
        x, z = sx * a, sz * a
        frame.lathe([(0.02, 0.0), (0.021, 0.006), (0.019, 0.006), (0.019, 0.024),
                     (0.021, 0.024), (0.021, 0.027), (0.012, 0.03), (0, 0.03)], "y",
                    (x, ya + 0.0035, z), "Motor", 10)
        frame.cyl((x, ya + 0.016, z), 0.0215, 0.004, "y", accent, 10)  # coloured band
        frame.box((x, ya - 0.006, z), (0.03, 0.004, 0.03), "Carbon", 0.001,
                  xf=rot("y", 45))  # motor mount pad
        propeller(m, name, (x, ym + 0.004, z), prop_r, blades, 20 * sx + 40 * sz)
    # Stack between the plates, the top plate on four standoffs.
    top = ya + h * 0.55
    frame.box((0, (ya + top) / 2, 0), (w * 0.42, h * 0.4, l * 0.45), "DarkGrey", 0.003)
    frame.box((0, top, -0.01), (w * 0.62, 0.004, l * 0.7), "Carbon", 0.001)
    for sx in (-1, 1):
        for sz in (-1, 1):
            frame.cyl((sx * w * 0.26, (ya + top) / 2, sz * l * 0.3 - 0.01), 0.003, top - ya,
                      "y", "Motor", 6)
    frame.lathe([(0.018, 0), (0.016, 0.008), (0, 0.01)], "y", (0, top + 0.002, -l * 0.18),
                "White", 8)  # satellite receiver puck
    # The battery hangs under the bottom plate in two straps; the charge clamps under its nose.
    bh = 0.05
    bt = (0, ya - 0.004 - bh / 2, 0.0)
    frame.box(bt, (w * 0.55, bh, l * 0.7), "DarkGrey", 0.006)
    frame.box((0, bt[1], l * 0.35 + 0.001), (w * 0.5, 0.02, 0.003), accent)  # label
    for dz in (-l * 0.14, l * 0.14):
        frame.box((0, bt[1] - bh / 2 - 0.0015, dz), (w * 0.58, 0.003, 0.016), "Strap")
        for sx in (-1, 1):
            frame.box((sx * w * 0.286, bt[1], dz), (0.003, bh + 0.004, 0.016), "Strap")
    # Camera in its cage at the nose, tilted up.
    cz = l * 0.5
    for sx in (-1, 1):
        frame.box((sx * 0.022, ya + 0.022, cz - 0.01), (0.003, 0.04, 0.04), "Carbon")
    tilt = rot("x", -25)
    frame.box((0, ya + 0.024, cz - 0.006), (0.036, 0.034, 0.03), "DarkGrey", 0.003, xf=tilt)
    frame.lathe([(0.011, 0), (0.011, 0.012), (0.008, 0.014), (0.008, 0.012), (0, 0.012)], "z",
                (0, ya + 0.03, cz + 0.008), "Lens", 10, xf=tilt)
    # Video antennas at the tail, a rear light, the charge bracket under the nose.
    for sx in (-1, 1):
        frame.tube((sx * 0.02, top + 0.002, -l * 0.42), (sx * 0.05, top + 0.07, -l * 0.6),
                   0.003, "DarkGrey", 4)
        frame.cyl((sx * 0.05, top + 0.075, -l * 0.6), 0.007, 0.018, "y", accent, 6)
    frame.box((0, ya, -l * 0.5 - 0.003), (w * 0.3, 0.008, 0.006), "RedLight")
    mx, my, mz = mount
    low = bt[1] - bh / 2
    for sx in (-1, 1):  # bracket plates from the battery tray down to the clamp
        frame.prism([(mz - 0.04, low), (mz + 0.02, low), (mz + 0.03, my + 0.018),
                     (mz - 0.03, my + 0.018)], "x", sx * 0.016, sx * 0.019, "Carbon")
    frame.box((0, my + 0.012, mz), (0.045, 0.012, 0.07), "DarkGrey", 0.002)  # release clamp
    frame.box((0, my + 0.026, mz - 0.035), (0.026, 0.018, 0.026), accent, 0.002)  # servo
    m.empty("ChargeMount", mount)


def kamikaze(m):
    quad(m, 0.16, 0.08, 0.13, (0.16, 0.08, 0.22), (0, -0.11, 0.1), "Accent", 3)


def striker(m):
    quad(m, 0.22, 0.09, 0.165, (0.22, 0.1, 0.3), (0, -0.12, 0.2), "Insulator", 2)


def scout(m):
    """A twin-boom pusher with a high wing, about 3 m across."""
    body = m.part("Airframe")
    body.lathe([(0, 0.82), (0.06, 0.76), (0.11, 0.62), (0.13, 0.35), (0.13, -0.1),
                (0.11, -0.4), (0.07, -0.55), (0.05, -0.58)], "z", (0, 0.0, 0), "Frame", 12,
               xf=Matrix.Diagonal((1.0, 1.15, 1, 1)))
    foil = [(0.2, 0), (0.14, 0.03), (0.0, 0.035), (-0.16, 0.012), (-0.2, 0), (-0.05, -0.008)]
    for s in (-1, 1):
        body.prism(foil, "x", 0, s * 1.5, "Frame", xf=Matrix.Translation((0, 0.15, 0.05)),
                   scale_end=0.72)
        body.box((s * 1.49, 0.16, 0.05), (0.02, 0.02, 0.06), "RedLight" if s < 0 else "Insulator")
        # Booms, fins and the tailplane.
        body.tube((s * 0.42, 0.15, 0.3), (s * 0.42, 0.15, -1.08), 0.022, "Frame", 8)
        body.prism([(-0.02, 0), (-0.18, 0), (-0.24, 0.26), (-0.14, 0.26)], "x",
                   s * 0.41, s * 0.43, "Frame", xf=Matrix.Translation((0, 0.15, -0.86)))
        body.box((s * 0.42, 0.15, 0.32), (0.05, 0.05, 0.06), "DarkGrey")
    body.prism([(0.0, 0), (-0.18, 0), (-0.18, 0.012), (0.0, 0.012)], "x", -0.42, 0.42, "Frame",
               xf=Matrix.Translation((0, 0.39, -0.9)))
    body.box((0, 0.17, 0.05), (0.28, 0.06, 0.3), "Frame", 0.02)  # wing root fairing
    body.tube((0, 0.2, -0.15), (0, 0.36, -0.2), 0.006, "DarkGrey", 4)  # antenna
    body.box((0, 0.14, 0.45), (0.12, 0.02, 0.1), "DarkGrey")  # satellite dome base
    body.lathe([(0.05, 0), (0.04, 0.025), (0, 0.035)], "y", (0, 0.15, 0.45), "White", 8)
    body.box((0, -0.1, 0.1), (0.06, 0.06, 0.18), "DarkGrey")  # skid mount
    body.tube((0, -0.13, 0.15), (0, -0.2, 0.3), 0.01, "DarkGrey", 4)
    body.tube((0, -0.13, 0.0), (0, -0.2, -0.12), 0.01, "DarkGrey", 4)
    body.box((0, -0.205, 0.09), (0.05, 0.012, 0.5), "DarkGrey")
    # The camera ball under the nose turns on its own node.
    g = m.part("Gimbal", (0, -0.12, 0.55))
    g.cyl((0, -0.12, 0.55), 0.035, 0.05, "y", "DarkGrey", 8)
    g.blob((0, -0.19, 0.55), (0.13, 0.13, 0.13), "DarkGrey", 2, 0.0)
    g.cyl((0, -0.19, 0.61), 0.025, 0.02, "z", "Lens", 10)
    p = m.part("Prop_Rear", (0, 0, -0.64))
    p.lathe([(0.045, 0.05), (0.02, 0), (0, -0.02)], "z", (0, 0, -0.6), "DarkGrey", 8)
    blade = [(0.03, -0.02), (0.2, -0.028), (0.36, -0.012), (0.37, 0.0), (0.36, 0.012),
             (0.2, 0.03), (0.03, 0.022)]
    for k in range(2):
        turn = Matrix.Translation((0, 0, -0.64)) @ rot("z", 180 * k) @ rot("x", 90) @ \
            rot("x", 14)
        p.prism(blade, "y", -0.004, 0.004, "PropGrey", xf=turn)
    d = m.part("PropDisc_Rear", (0, 0, -0.64))
    d.cyl((0, 0, -0.645), 0.37, 0.003, "z", "PropDisc", 24)
