#!/usr/bin/python3
"""Installs the build into a fresh prefix and checks what a desktop needs to find and start the program."""

import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile


def desktop_entry(path):
    """The keys of the [Desktop Entry] group."""
    keys, group = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and "=" in line:
                key, value = line.split("=", 1)
                keys[key.strip()] = value.strip()
    return keys


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--build", required=True, help="the build folder")
    args = parser.parse_args()

    problems = []
    prefix = tempfile.mkdtemp(prefix="velmora-install-")
    try:
        done = subprocess.run([args.cmake, "--install", args.build, "--prefix", prefix],
                              capture_output=True, text=True, timeout=120)
        if done.returncode != 0:
            print(f"FAIL: cmake --install failed:\n{done.stdout}{done.stderr}")
            return 1

        program = os.path.join(prefix, "bin", "velmora")
        desktop = os.path.join(prefix, "share", "applications", "velmora.desktop")
        metainfo = os.path.join(prefix, "share", "metainfo", "example.velmora.guide.metainfo.xml")
        manual = os.path.join(prefix, "share", "man", "man1", "velmora.1")

        if not (os.path.isfile(program) and os.access(program, os.X_OK)):
            problems.append(f"{program} is missing or not executable")
        else:
            with open(program, "rb") as f:
                if f.read(4) != b"\x7fELF":
                    problems.append(f"{program} is not an executable file")

        for n in (16, 22, 24, 32, 48, 64, 128, 256):
            icon = os.path.join(prefix, "share", "icons", "hicolor", f"{n}x{n}", "apps", "velmora.png")
            size = png_size(icon) if os.path.isfile(icon) else None
            if size != (n, n):
                problems.append(f"{icon} is missing or not a {n} x {n} PNG picture (found {size})")

        for path in (metainfo, manual):
            if not os.path.isfile(path):
                problems.append(f"{path} is missing")
            elif re.search(r"@[A-Z_]+@", open(path, encoding="utf-8").read()):
                problems.append(f"{path} keeps a placeholder of its template")
        if os.path.isfile(metainfo) and shutil.which("appstreamcli"):
            done = subprocess.run(["appstreamcli", "validate", "--no-net", metainfo], capture_output=True, text=True,
                                  timeout=60)
            if done.returncode != 0:
                problems.append(f"appstreamcli validate: {done.stdout.strip()} {done.stderr.strip()}")

        if not os.path.isfile(desktop):
            problems.append(f"{desktop} is missing")
        else:
            keys = desktop_entry(desktop)
            # Exec and Icon are bare names: found through PATH and the icon theme under the same prefix.
            wanted = {"Type": "Application", "Name": "Velmora icon guide", "Exec": "velmora", "Icon": "velmora",
                      "Terminal": "false", "StartupWMClass": "velmora"}
            for key, value in wanted.items():
                if keys.get(key) != value:
                    problems.append(f"velmora.desktop: {key}={keys.get(key)!r}, expected {value!r}")
            if not keys.get("Comment"):
                problems.append("velmora.desktop has no Comment")
            if "Education" not in keys.get("Categories", "").split(";"):
                problems.append(f"velmora.desktop: Categories={keys.get('Categories')!r} lacks Education")
            validator = shutil.which("desktop-file-validate")
            if validator:
                done = subprocess.run([validator, desktop], capture_output=True, text=True, timeout=30)
                if done.returncode != 0 or done.stdout.strip():
                    problems.append(f"desktop-file-validate: {done.stdout.strip()} {done.stderr.strip()}")
            else:
                print("note: desktop-file-validate is not installed (Debian desktop-file-utils); validation skipped")
    finally:
        shutil.rmtree(prefix, ignore_errors=True)

    for problem in problems:
        print(f"FAIL: {problem}")
    if problems:
        return 1
    print("PASS: bin/velmora, share/applications/velmora.desktop, the icon in share/icons/hicolor in 8 sizes, "
          "share/metainfo/example.velmora.guide.metainfo.xml, share/man/man1/velmora.1")
    return 0


if __name__ == "__main__":
    sys.exit(main())
