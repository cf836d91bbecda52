#!/usr/bin/python3
"""Every GUI test has a time limit: a window left waiting for input fails its test instead of stalling
the run. Reads the test list of a build folder from ctest."""

import argparse
import json
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ctest", required=True)
    parser.add_argument("--build", required=True)
    args = parser.parse_args()
    listing = subprocess.run([args.ctest, "--test-dir", args.build, "--show-only=json-v1"],
                             capture_output=True, check=True, timeout=120)
    gui, unlimited = [], []
    for test in json.loads(listing.stdout)["tests"]:
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        if "gui" not in properties.get("LABELS", []):
            continue
        gui.append(test["name"])
        if not properties.get("TIMEOUT", 0) > 0:
            unlimited.append(test["name"])
    if not gui:
        print("FAIL: no test is labelled gui")
        return 1
    if unlimited:
        print(f"FAIL: GUI tests without a time limit: {', '.join(unlimited)}")
        return 1
    print(f"ok: all {len(gui)} GUI tests have a time limit")
    return 0


if __name__ == "__main__":
    sys.exit(main())
