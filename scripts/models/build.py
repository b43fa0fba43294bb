"""Entry for Blender: builds one group of models and writes them as .glb files.

    blender -b --factory-startup --python-exit-code 1 -P scripts/models/build.py -- enemies
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import Model  # noqa: E402


def enemies():
    import vehicles
    import tanks
    import infantry
    kinds = {"Truck": vehicles.truck, "MediumTank": tanks.medium, "Buggy": vehicles.buggy,
             "AFV": vehicles.afv, "HeavyTank": tanks.heavy, "SUV": vehicles.suv,
             "Infantry": infantry.squad}
    for seed, (kind, build) in enumerate(kinds.items()):
        for lod in range(3):
            m = Model(kind, lod=lod, seed=seed)
            build(m)
            m.export("Enemies", f"{kind}_LOD{lod}")
        m = Model(kind + "_Wreck", wreck=True, seed=100 + seed)
        build(m)
        m.export("Enemies", f"{kind}_Wreck", scorch=0.012)


def drones():
    import drones as d
    import warheads
    for name, build in (("Kamikaze", d.kamikaze), ("Striker", d.striker), ("ScoutDrone", d.scout)):
        m = Model(name)
        build(m)
        m.export("Drones")
    for name, build in warheads.ALL.items():
        m = Model(name)
        build(m)
        m.export("Warheads")


def props():
    import props as p
    for seed, (name, build) in enumerate(p.ALL.items()):
        m = Model(name, seed=200 + seed)
        build(m)
        m.export("Props")
    import farm
    for seed, (name, build) in enumerate(farm.ALL.items()):
        m = Model(name, seed=300 + seed)
        build(m)
        m.export("Props")
    import base_props
    for seed, (name, build) in enumerate(base_props.ALL.items()):
        m = Model(name, seed=300 + seed)
        build(m)
        m.export("Props")
    import industry
    for seed, (name, build) in enumerate(industry.ALL.items()):
        m = Model(name, seed=400 + seed)
        build(m)
        m.export("Props")


def main():
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    groups = {"enemies": enemies, "drones": drones, "props": props}
    for g in args or groups:
        groups[g]()


main()
