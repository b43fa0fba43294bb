#!/usr/bin/env python3
"""Reads the JSON that the benchmark programs write: one line per case, or two builds compared.

  benchtool.py summary RUN.json...          one line per case; exit 1 if a case failed
  benchtool.py compare BASE_DIR NEW_DIR     the runs of two builds, round by round, as ratios

A case's figure is its median when it was repeated, else its one run: real time per iteration
(or the manual time the case reports). In compare, each folder holds <program>-<round>.json.
"""
import json
import os
import re
import statistics
import sys

TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
SKIP_KEYS = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads",
             "iterations", "real_time", "cpu_time", "time_unit", "family_index",
             "per_family_instance_index", "aggregate_name", "aggregate_unit",
             "error_occurred", "error_message"}


def cases(path):
    """{case: (ns, counters, error)} of one program's run."""
    try:
        with open(path) as f:
            text = f.read()
        if not text.strip():
            return {}  # a filter that none of the program's cases matched
        data = json.loads(text)
    except (OSError, ValueError) as e:
        return {"<" + os.path.basename(path) + ">": (None, {}, "no readable output: %s" % e)}
    found = {}
    for b in data.get("benchmarks", []):
        name = b.get("run_name", b["name"])
        if b.get("error_occurred"):
            found[name] = (None, {}, b.get("error_message", "failed"))
            continue
        aggregate = b.get("aggregate_name")
        if b.get("run_type") == "aggregate" and aggregate != "median":
            continue
        if aggregate is None and name in found:
            continue  # a repetition; its median comes later
        ns = b["real_time"] * TO_NS.get(b.get("time_unit", "ns"), 1.0)
        counters = {k: v for k, v in b.items() if k not in SKIP_KEYS and
                    isinstance(v, (int, float))}
        found[name] = (ns, counters, None)
    return found


def show_time(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return "%.3g %s" % (ns / scale, unit)
    return "%.3g ns" % ns


def show_counter(v):
    return ("%d" % v) if float(v).is_integer() else ("%.3g" % v)


def summary(paths):
    failed = 0
    for path in paths:
        for name, (ns, counters, error) in cases(path).items():
            if error is not None:
                failed += 1
                print("%-60s FAILED: %s" % (name, error))
                continue
            extra = " ".join("%s=%s" % (k, show_counter(v)) for k, v in sorted(counters.items()))
            print("%-60s %10s  %s" % (name, show_time(ns), extra))
    return 1 if failed else 0


def rounds_of(folder):
    """{case: [ns per round]} and the failed cases."""
    by_case, errors = {}, {}
    for file in sorted(os.listdir(folder)):
        if not re.match(r".+-\d+\.json$", file):
            continue
        for name, (ns, _, error) in cases(os.path.join(folder, file)).items():
            if error is not None:
                errors[name] = error
            else:
                by_case.setdefault(name, []).append(ns)
    return by_case, errors


def compare(base_dir, new_dir):
    base, base_errors = rounds_of(base_dir)
    new, new_errors = rounds_of(new_dir)
    print("%-60s %10s %10s %8s  %s" % ("case", "base", "new", "new/base", "ratio per round"))
    for name in sorted(set(base) | set(new) | set(base_errors) | set(new_errors)):
        if name in base_errors or name in new_errors:
            print("%-60s FAILED: %s" % (name, new_errors.get(name) or base_errors.get(name)))
            continue
        if name not in base or name not in new:
            side = "new" if name in new else "base"
            print("%-60s only in %s" % (name, side))
            continue
        pairs = [n / b for b, n in zip(base[name], new[name]) if b > 0]
        ratio = statistics.median(pairs) if pairs else float("nan")
        print("%-60s %10s %10s %8.2f  %s" % (
            name, show_time(statistics.median(base[name])), show_time(statistics.median(new[name])),
            ratio, " ".join("%.2f" % p for p in pairs)))
    return 1 if (base_errors or new_errors) else 0


def main(argv):
    if len(argv) >= 2 and argv[1] == "summary":
        return summary(argv[2:])
    if len(argv) == 4 and argv[1] == "compare":
        return compare(argv[2], argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
