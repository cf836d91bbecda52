#!/usr/bin/python3
"""Packs a Windows build of the program into its download zip.

    winzip.py --exe PATH --version VERSION --epoch SECONDS --source DIR --out DIR

The zip holds one folder, velmora-VERSION-windows-ARCH/, with velmora.exe, README.txt, LICENSE.txt
and NOTICES.txt; text files have Windows line endings. The architecture is read from the executable.
The same inputs give the same bytes: entries in a fixed order, every timestamp the epoch's, fixed
attributes. Prints the zip's path.
"""

import argparse
import os
import struct
import sys
import time
import zipfile

ARCHITECTURES = {0x014C: ("x86", "32-bit (runs on 32-bit and 64-bit Windows)"),
                 0x8664: ("x64", "64-bit")}

# Debian's copyright files of the libraries linked into velmora.exe: libjpeg-turbo (its notice carries
# the Independent JPEG Group's acknowledgement), and the MinGW-w64 runtime with its threads library,
# which every executable of these compilers carries.
LIBJPEG_COPYRIGHT = "/usr/share/doc/libjpeg62-turbo/copyright"
MINGW_COPYRIGHT = "/usr/share/doc/mingw-w64-common/copyright"


class Failure(Exception):
    pass


def architecture(exe):
    with open(exe, "rb") as f:
        head = f.read(4096)
    if head[:2] != b"MZ" or len(head) < 0x40:
        raise Failure(f"{exe} is not a Windows executable")
    pe = struct.unpack_from("<I", head, 0x3C)[0]
    if head[pe:pe + 4] != b"PE\0\0":
        raise Failure(f"{exe} is not a Windows executable")
    machine = struct.unpack_from("<H", head, pe + 4)[0]
    if machine not in ARCHITECTURES:
        raise Failure(f"{exe}: unknown machine type {machine:#x}")
    return ARCHITECTURES[machine]


def paragraphs(copyright_file):
    """The paragraphs of a machine-readable copyright file, each a dict of field -> lines."""
    try:
        with open(copyright_file, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        raise Failure(f"cannot read {copyright_file} ({e.strerror}); its package provides the notices")
    result = []
    for block in text.split("\n\n"):
        fields, name = {}, None
        for line in block.strip("\n").split("\n"):
            if line[:1] in (" ", "\t") and name:
                fields[name].append(line)
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = [value.strip()]
        if fields:
            result.append(fields)
    return result


def continuation(lines):
    """Continuation lines as text: one leading space off, a lone '.' is an empty line."""
    out = []
    for line in lines:
        line = line[1:] if line[:1] in (" ", "\t") else line
        out.append("" if line.strip() == "." else line.rstrip())
    return "\n".join(out).strip("\n")


def licence(paragraph_list, source, name=None, files=None):
    """The text of the stand-alone licence paragraph NAME, or of the licence inside the Files paragraph FILES."""
    for p in paragraph_list:
        text = p.get("License", [])
        if len(text) > 1 and (p.get("Files", [""])[0] == files if files else text[0] == name and "Files" not in p):
            return continuation(text[1:])
    raise Failure(f"{source} has no text of the licence of {files or name}")


def copyright_of(paragraph_list, files, source):
    for p in paragraph_list:
        if p.get("Files", [""])[0] == files:
            return "\n".join(["Copyright " + p["Copyright"][0]] + ["          " + l.strip() for l in p["Copyright"][1:]])
    raise Failure(f"{source} has no paragraph for {files}")


def notices(version):
    jpeg = paragraphs(LIBJPEG_COPYRIGHT)
    mingw = paragraphs(MINGW_COPYRIGHT)
    rule = "=" * 78
    parts = [
        f"Velmora icon guide {version} for Windows: notices of the libraries built into velmora.exe",
        "velmora.exe is linked with libjpeg-turbo, the MinGW-w64 runtime and its threads library\n"
        "(winpthreads). Their licences ask that the following notices go with the program.",
        f"{rule}\nlibjpeg-turbo\n{rule}",
        "This software is based in part on the work of the Independent JPEG Group.",
        licence(jpeg, LIBJPEG_COPYRIGHT, name="BSD-BY-LC-NE"),
        f"{rule}\nMinGW-w64 runtime\n{rule}",
        copyright_of(mingw, "*", MINGW_COPYRIGHT),
        licence(mingw, MINGW_COPYRIGHT, files="*"),
        f"{rule}\nwinpthreads\n{rule}",
        copyright_of(mingw, "mingw-w64-libraries/winpthreads/*", MINGW_COPYRIGHT),
        licence(mingw, MINGW_COPYRIGHT, name="expat"),
    ]
    return "\n\n".join(parts) + "\n"


def windows_text(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--epoch", required=True, type=int, help="timestamp of every entry (SOURCE_DATE_EPOCH)")
    parser.add_argument("--source", required=True, help="the source tree (LICENSE, the read-me)")
    parser.add_argument("--out", required=True, help="folder for the zip")
    args = parser.parse_args()
    try:
        arch, arch_name = architecture(args.exe)
        with open(os.path.join(args.source, "tools", "dist", "windows-readme.txt"), encoding="utf-8") as f:
            readme = f.read().replace("@VERSION@", args.version).replace("@ARCHITECTURE@", arch_name)
        with open(os.path.join(args.source, "LICENSE"), encoding="utf-8") as f:
            licence_text = f.read()
        with open(args.exe, "rb") as f:
            exe = f.read()
        files = {"LICENSE.txt": windows_text(licence_text), "NOTICES.txt": windows_text(notices(args.version)),
                 "README.txt": windows_text(readme), "velmora.exe": exe}
    except (Failure, OSError) as e:
        print(f"winzip: {e}", file=sys.stderr)
        return 1

    folder = f"velmora-{args.version}-windows-{arch}"
    path = os.path.join(args.out, folder + ".zip")
    # Zip times are local date and time from 1980 on; the epoch is written as UTC.
    stamp = time.gmtime(max(args.epoch, 315532800))[:6]
    with zipfile.ZipFile(path + ".part", "w") as z:
        for name in sorted(files):
            info = zipfile.ZipInfo(f"{folder}/{name}", stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3
            info.external_attr = (0o100755 if name.endswith(".exe") else 0o100644) << 16
            z.writestr(info, files[name], compresslevel=9)
    os.replace(path + ".part", path)
    print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
