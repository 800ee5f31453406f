#!/usr/bin/env python3
"""Checks that the areas of the app keep their layers, beyond what the include roots refuse.

The build already refuses an include of an area that is neither the area itself nor below it.
Three ways round that are closed here:
  * an include relative to the including file ("../shell/x.h", or "ui/x.h" from app/platform/core)
    or without the area's folder, reaching another area's file;
  * an include of an area the including area does not name in its CMakeLists (it was visible
    only because an area it names depends on it);
  * a function declared by hand and called across areas: every symbol an area's objects use
    and another area defines must come from an area below it.

Usage: check_layering.py <manifest.json>  (written by the build: areas, their folders, the
areas they name and their object files). Prints each fault and exits 1 when there is one.
"""
import json
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)


def area_of(path, folders):
    """The area folder that holds an app-relative path, the longest one that matches."""
    best = None
    for folder in folders:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def closure(folder, depends):
    seen, stack = set(), list(depends.get(folder, []))
    while stack:
        item = stack.pop()
        if item not in seen:
            seen.add(item)
            stack.extend(depends.get(item, []))
    return seen


def include_faults(app_dir, folders, depends):
    faults = []
    for folder in folders:
        directory = os.path.join(app_dir, folder)
        for name in sorted(os.listdir(directory)):
            if not name.endswith((".h", ".cpp")):
                continue
            source = os.path.join(directory, name)
            with open(source, encoding="utf-8") as handle:
                text = handle.read()
            where = f"app/{folder}/{name}"
            for bracket, target in INCLUDE.findall(text):
                if bracket == '"' and "/" not in target:
                    continue  # the area's own file: another area's is not found without its folder
                if ".." in target.split("/") or target.startswith("./"):
                    faults.append(f"{where}: \"{target}\" is relative to the including file")
                    continue
                relative = os.path.join(directory, target)
                if bracket == '"' and os.path.exists(relative):
                    faults.append(f"{where}: \"{target}\" is relative to the including file; "
                                  f"write \"{os.path.relpath(relative, app_dir)}\"")
                    continue
                owner = area_of(target, folders)
                if owner is None or not os.path.exists(os.path.join(app_dir, target)):
                    continue  # a header from outside the app
                if owner != folder and owner not in depends.get(folder, []):
                    faults.append(f"{where}: includes \"{target}\" of area {owner}, "
                                  f"which app/{folder}/CMakeLists.txt does not name")
    return faults


def symbols(objects):
    """(defined, used): the strong global symbols the objects define and the ones they use."""
    output = subprocess.run(["nm", "-P", *objects], check=True, capture_output=True, text=True).stdout
    defined, used = set(), set()
    for line in output.splitlines():
        parts = line.split()
        if len(parts) < 2:
            continue
        # Strong global definitions only: inline functions and templates (weak, "W"/"V"/"u")
        # are defined in every object that uses them.
        if parts[1] in ("T", "D", "B", "R"):
            defined.add(parts[0])
        elif parts[1] == "U":
            used.add(parts[0])
    return defined, used


def symbol_faults(areas, depends):
    owner, uses = {}, {}
    for area in areas:
        defined, used = symbols(area["objects"])
        uses[area["folder"]] = used
        for symbol in defined:
            owner.setdefault(symbol, area["folder"])
    faults = []
    for area in areas:
        folder = area["folder"]
        allowed = closure(folder, depends) | {folder}
        for symbol in sorted(s for s in uses[folder] if s in owner and owner[s] not in allowed):
            readable = subprocess.run(["c++filt", symbol], capture_output=True, text=True).stdout.strip()
            faults.append(f"area {folder} uses {readable}, defined in area {owner[symbol]}, "
                          f"which is not below it")
    return faults


def main():
    with open(sys.argv[1], encoding="utf-8") as handle:
        manifest = json.load(handle)
    app_dir = manifest["appDir"]
    areas = manifest["areas"]
    folders = [area["folder"] for area in areas]
    depends = {area["folder"]: area["depends"] for area in areas}
    faults = include_faults(app_dir, folders, depends) + symbol_faults(areas, depends)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} layering faults")
        return 1
    print(f"layering holds in {len(areas)} areas")
    return 0


if __name__ == "__main__":
    sys.exit(main())
