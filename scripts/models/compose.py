#!/usr/bin/python3
"""Lays the rendered views out as labelled contact sheets (needs Debian's python3-pil):

    /usr/bin/python3 scripts/models/compose.py /tmp/models
"""
import pathlib
import sys

from PIL import Image, ImageDraw


def sheet(folder, rows, out):
    cells = [[folder / f"{n}.png" for n in row] for row in rows]
    w, h = 480, 360
    cols = max(len(r) for r in cells)
    img = Image.new("RGB", (cols * w, len(cells) * h), (40, 40, 40))
    draw = ImageDraw.Draw(img)
    for y, row in enumerate(cells):
        for x, p in enumerate(row):
            if p.exists():
                img.paste(Image.open(p).convert("RGB"), (x * w, y * h))
            draw.text((x * w + 6, y * h + 4), p.stem, fill=(255, 255, 255))
    img.save(out)
    return out


def main():
    folder = pathlib.Path(sys.argv[1])
    made = []
    kinds = ["Truck", "MediumTank", "Buggy", "AFV", "HeavyTank", "SUV", "Infantry"]
    for k in kinds:
        e = f"Enemies_{k}"
        made.append(sheet(folder, [[f"{e}_LOD0_3q", f"{e}_LOD1_3q", f"{e}_LOD2_3q", f"{e}_Wreck_3q"],
                                   [f"{e}_LOD0_top", f"{e}_LOD0_front", f"{e}_LOD0_side",
                                    f"{e}_LOD0_rear"],
                                   [f"{e}_Wreck_top", f"{e}_Wreck_front", f"{e}_Wreck_side",
                                    f"{e}_Wreck_rear"]], folder / f"sheet_{k}.png"))
    made.append(sheet(folder, [[f"Drones_{d}_{v}" for v in ("3q", "front", "top", "side", "under")]
                               for d in ("Kamikaze", "Striker", "ScoutDrone")],
                      folder / "sheet_Drones.png"))
    for group, views in (("Warheads", ("3q", "side")), ("Props", ("3q", "front"))):
        names = sorted({p.stem.rsplit("_", 1)[0] for p in folder.glob(f"{group}_*.png")})
        rows = [[f"{n}_{v}" for n in names[i:i + 4] for v in views] for i in range(0, len(names), 4)]
        if rows:
            made.append(sheet(folder, rows, folder / f"sheet_{group}.png"))
    print("\n".join(str(m) for m in made))


if __name__ == "__main__":
    main()
