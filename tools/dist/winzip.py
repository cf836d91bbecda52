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
import re
import struct
import sys
import time
import zipfile

ARCHITECTURES = {0x014C: ("x86", "32-bit (runs on 32-bit and 64-bit Windows)"),
                 0x8664: ("x64", "64-bit")}

# Debian's copyright files of the code linked into velmora.exe whose licences ask for a notice with the
# program: libjpeg-turbo (the zlib licence of its SIMD code asks for none in a binary) and, of the
# MinGW-w64 runtime, the parts a link map shows the linker takes: its own code, gdtoa (printf's number
# formatting) and winpthreads, partly Lockless Inc.'s work. libgcc and libstdc++ need none (NOTICES.txt
# says why); GoogleTest is linked into the tests only.
LIBJPEG_COPYRIGHT = "/usr/share/doc/libjpeg62-turbo/copyright"
MINGW_COPYRIGHT = "/usr/share/doc/mingw-w64-common/copyright"
NOTICES = [  # (heading, copyright file, a file of the paragraph)
    ("libjpeg-turbo", LIBJPEG_COPYRIGHT, "LICENSE.md"),
    ("MinGW-w64 runtime", MINGW_COPYRIGHT, "*"),
    ("MinGW-w64 runtime: gdtoa", MINGW_COPYRIGHT, "mingw-w64-crt/gdtoa/*"),
    ("winpthreads", MINGW_COPYRIGHT, "mingw-w64-libraries/winpthreads/*"),
    ("winpthreads: the parts derived from Lockless Inc.'s code", MINGW_COPYRIGHT,
     "mingw-w64-libraries/winpthreads/include/pthread.h"),
]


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


def notice(paragraph_list, source, files):
    """The copyright and licence of the Files paragraph naming FILES; a licence given by name only is
    the stand-alone License paragraph of that name."""
    found = [p for p in paragraph_list if files in " ".join(p.get("Files", [])).split()]
    if not found:
        raise Failure(f"{source} has no paragraph for {files}")
    name, *text = found[0]["License"]
    if not text:
        text = next((p["License"][1:] for p in paragraph_list
                     if "Files" not in p and p.get("License", [""])[0] == name), [])
    if not text:
        raise Failure(f"{source} has no text of the licence {name} of {files}")
    holders = [line.strip() for line in found[0]["Copyright"] if line.strip()]
    return "\n".join(["Copyright " + holders[0]] + ["          " + h for h in holders[1:]]) + "\n\n" + continuation(text)


def ijg_acknowledgement(licence_text):
    """The sentence the Independent JPEG Group's licence asks a program's documentation to state."""
    quoted = re.search(r'documentation must state that\s+"([^"]+)"', licence_text)
    if not quoted:
        raise Failure(f"{LIBJPEG_COPYRIGHT} no longer says what the documentation must state")
    sentence = " ".join(quoted.group(1).split())
    return sentence[0].upper() + sentence[1:] + "."


def notices(version):
    rule = "=" * 78
    parts = [
        f"Velmora icon guide {version} for Windows: notices of the libraries built into velmora.exe",
        "velmora.exe is linked with libjpeg-turbo and with parts of the MinGW-w64 runtime, gdtoa and the\n"
        "threads library winpthreads among them. Their licences ask that the following notices go with the\n"
        "program. The GCC runtime libraries in it (libgcc, libstdc++) ask for none: the GCC Runtime Library\n"
        "Exception lets a program compiled with GCC carry them under terms of its own.",
    ]
    for heading, source, files in NOTICES:
        text = notice(paragraphs(source), source, files)
        parts.append(f"{rule}\n{heading}\n{rule}")
        if source == LIBJPEG_COPYRIGHT:
            parts.append(ijg_acknowledgement(text))
        parts.append(text)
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
