#!/usr/bin/python3
"""Reads a Windows executable as Windows would and checks what the build put into it.

  check_exe.py --exe velmora.exe --arch win32|win64 --source DIR --version X.Y.Z

- The machine type of --arch and the GUI subsystem, for Windows Vista (6.0) and later: the oldest
  Windows with every function the program imports.
- Imports from the DLLs that come with Windows only: the C and C++ runtimes are linked in.
- Every entry of resources/velmora.rc and resources/images.rc, with the bytes of its file: the
  pictures as "JPG" tagged Russian (0x0419), the rest language-neutral.
- The version record: file and product version X.Y.Z.0, product name and description.
- The manifest: the themed common controls (version 6), the invoker's execution level, and GDI
  scaling (text drawn sharp on a scaled display) without a claim to be DPI-aware.
- The application icon: 16, 32, 48 and 256 pixels.

Prints one line a check and fails when any fails.
"""

import argparse
import os
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree

MACHINES = {"win32": 0x14C, "win64": 0x8664}
SUBSYSTEM_GUI = 2
WINDOWS_VISTA = (6, 0)
# DLLs that every Windows this program runs on has; anything else would have to ship with it.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "shell32.dll", "ole32.dll",
               "oleaut32.dll", "advapi32.dll", "comdlg32.dll", "shlwapi.dll", "uxtheme.dll", "msvcrt.dll",
               "imm32.dll", "winmm.dll", "version.dll", "ws2_32.dll", "oleacc.dll"}
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
LANG_NEUTRAL, LANG_RUSSIAN = 0x0000, 0x0419
ICON_SIZES = {16, 32, 48, 256}


class BadFile(Exception):
    pass


class PeFile:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise BadFile("no MZ header")
        pe = self.u32(0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise BadFile("no PE header")
        self.machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        magic = self.u16(optional)
        if magic not in (0x10B, 0x20B):
            raise BadFile(f"unknown optional header magic {magic:#x}")
        self.subsystem = self.u16(optional + 68)
        self.os_version = struct.unpack_from("<HH", data, optional + 40)
        self.subsystem_version = struct.unpack_from("<HH", data, optional + 48)
        directories = optional + (96 if magic == 0x10B else 112)
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i) for i in range(16)]
        table = optional + optional_size
        self.sections = []
        for i in range(sections):
            _, vsize, vaddr, rsize, raw = struct.unpack_from("<8sIIII", data, table + 40 * i)
            self.sections.append((vaddr, max(vsize, rsize), raw))

    def u16(self, offset):
        return struct.unpack_from("<H", self.data, offset)[0]

    def u32(self, offset):
        return struct.unpack_from("<I", self.data, offset)[0]

    def offset(self, rva):
        for vaddr, size, raw in self.sections:
            if vaddr <= rva < vaddr + size:
                return raw + rva - vaddr
        raise BadFile(f"address {rva:#x} lies in no section")

    def cstring(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii", "replace")

    def imports(self):
        rva, _ = self.directories[1]
        names, at = [], self.offset(rva) if rva else None
        while at is not None:
            descriptor = struct.unpack_from("<IIIII", self.data, at)
            if not any(descriptor):
                break
            names.append(self.cstring(descriptor[3]))
            at += 20
        return names

    def resources(self):
        """{(type, name, language): bytes}; types and names are ints or strings."""
        rva, _ = self.directories[2]
        if not rva:
            return {}
        base = self.offset(rva)
        found = {}

        def key(entry_name):
            if entry_name & 0x80000000:
                at = base + (entry_name & 0x7FFFFFFF)
                length = self.u16(at)
                return self.data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
            return entry_name

        def walk(at, path):
            named, numbered = struct.unpack_from("<HH", self.data, at + 12)
            for i in range(named + numbered):
                entry_name, target = struct.unpack_from("<II", self.data, at + 16 + 8 * i)
                here = path + (key(entry_name),)
                if target & 0x80000000:
                    walk(base + (target & 0x7FFFFFFF), here)
                else:
                    data_rva, size = struct.unpack_from("<II", self.data, base + target)
                    start = self.offset(data_rva)
                    found[here] = self.data[start:start + size]

        walk(base, ())
        return found


def script_entries(path):
    """(name, type, file) of a resource script, read as the build reads it."""
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("//"):
                continue
            match = re.fullmatch(r'(\S+)\s+(\S+)\s+(?:"([^"]+)"|(\S+))', line)
            if not match:
                raise BadFile(f"{path}: cannot read the line {line!r}")
            relative = (match[3] or match[4]).replace("\\", "/")
            entries.append((match[1], match[2], os.path.normpath(os.path.join(os.path.dirname(path), relative))))
    return entries


def version_record(data):
    """(file version, product version, {string: value}) of a VS_VERSIONINFO block."""
    fixed = data.find(struct.pack("<I", 0xFEEF04BD))
    if fixed < 0:
        raise BadFile("no VS_FIXEDFILEINFO in the version record")
    _, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", data, fixed)
    dotted = lambda ms, ls: f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
    strings = {}
    text = data.decode("utf-16-le", "replace")
    for name in ("ProductName", "FileDescription", "FileVersion", "ProductVersion"):
        match = re.search(name + r"\0+([^\0]*)\0", text)
        if match:
            strings[name] = match[1]
    return dotted(file_ms, file_ls), dotted(product_ms, product_ls), strings


WINDOWS_SETTINGS_2017 = "{http://schemas.microsoft.com/SMI/2017/WindowsSettings}"


def manifest_requests(resources):
    """{"controls": common controls version, "level": execution level, "gdiScaling": its text,
    "dpiAware": the tags claiming DPI awareness} of an executable's manifest; None and none without one."""
    found = {"controls": None, "level": None, "gdiScaling": None, "dpiAware": []}
    manifests = [data for (kind, name, _), data in resources.items() if kind == RT_MANIFEST and name == 1]
    if not manifests:
        return found
    for element in ElementTree.fromstring(manifests[0]).iter():
        tag = element.tag.split("}")[-1]
        if tag == "assemblyIdentity" and element.get("name") == "Microsoft.Windows.Common-Controls":
            found["controls"] = element.get("version")
        if tag == "requestedExecutionLevel":
            found["level"] = element.get("level")
        if element.tag == WINDOWS_SETTINGS_2017 + "gdiScaling":
            found["gdiScaling"] = (element.text or "").strip()
        if tag in ("dpiAware", "dpiAwareness"):
            found["dpiAware"].append(tag)
    return found


def icon_sizes(group, resources):
    """The sizes a group icon lists, each checked to have its image."""
    _, kind, count = struct.unpack_from("<HHH", group, 0)
    if kind != 1:
        raise BadFile("the group icon is not an icon")
    sizes = set()
    for i in range(count):
        width, height, _, _, _, _, _, image = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        if not any(k[0] == RT_ICON and k[1] == image for k in resources):
            raise BadFile(f"the group icon names image {image}, which is missing")
        sizes.add((width or 256, height or 256))
    return sizes


def application_icon(resources):
    """The sizes of an executable's one icon; none when it has none or several."""
    groups = [data for (kind, _, _), data in resources.items() if kind == RT_GROUP_ICON]
    return icon_sizes(groups[0], resources) if len(groups) == 1 else set()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--arch", choices=sorted(MACHINES), required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()

    failures = []
    checks = 0

    def check(ok, what):
        nonlocal checks
        checks += 1
        print(f"{'ok  ' if ok else 'FAIL'} {what}")
        if not ok:
            failures.append(what)

    with open(args.exe, "rb") as f:
        pe = PeFile(f.read())
    check(pe.machine == MACHINES[args.arch], f"machine {pe.machine:#x} is {args.arch}'s")
    check(pe.subsystem == SUBSYSTEM_GUI, f"subsystem {pe.subsystem} is the GUI subsystem")
    check(pe.os_version == pe.subsystem_version == WINDOWS_VISTA,
          f"OS version {pe.os_version} and subsystem version {pe.subsystem_version} name Windows Vista, "
          f"{WINDOWS_VISTA}")
    imports = pe.imports()
    foreign = [name for name in imports if name.lower() not in SYSTEM_DLLS]
    check(imports and not foreign, f"imports only DLLs that come with Windows: {', '.join(imports)}"
          + (f"; not those: {', '.join(foreign)}" if foreign else ""))

    resources = pe.resources()
    by_name = {}
    for (kind, name, language), data in resources.items():
        by_name.setdefault((kind, name), []).append((language, data))
    resources_dir = os.path.join(args.source, "resources")
    for script, language in (("velmora.rc", LANG_NEUTRAL), ("images.rc", LANG_RUSSIAN)):
        entries = script_entries(os.path.join(resources_dir, script))
        wrong = []
        for name, kind, path in entries:
            with open(path, "rb") as f:
                expected = f.read()
            if by_name.get((kind, name)) != [(language, expected)]:
                wrong.append(f"{kind} {name}")
        check(entries and not wrong, f"the {len(entries)} entries of {script} carry their files' bytes, "
              f"language {language:#06x}" + (f"; wrong: {', '.join(wrong[:5])}" if wrong else ""))
    pictures = [k for k in resources if k[0] == "JPG" and k[1].startswith("ICON")]
    russian = [k for k in pictures if k[2] == LANG_RUSSIAN]
    check(len(pictures) == len(russian) == 429, f"{len(russian)} of {len(pictures)} pictures tagged Russian (429)")

    versions = [data for (kind, _, _), data in resources.items() if kind == RT_VERSION]
    expected = f"{args.version}.0"
    if versions:
        file_version, product_version, strings = version_record(versions[0])
        check(file_version == product_version == expected,
              f"file version {file_version}, product version {product_version} (expected {expected})")
        check(strings.get("FileVersion") == strings.get("ProductVersion") == expected,
              f"version strings {strings.get('FileVersion')}, {strings.get('ProductVersion')}")
        check(bool(strings.get("ProductName")) and bool(strings.get("FileDescription")),
              f"product name {strings.get('ProductName')!r}, description {strings.get('FileDescription')!r}")
    else:
        check(False, "a version record")

    manifest = manifest_requests(resources)
    check(manifest["controls"] == "6.0.0.0", f"the manifest asks for common controls {manifest['controls']} (6.0.0.0)")
    check(manifest["level"] == "asInvoker",
          f"the manifest asks for the execution level {manifest['level']} (asInvoker)")
    # GDI scaling applies to programs that are not DPI-aware only.
    check(manifest["gdiScaling"] == "true" and not manifest["dpiAware"],
          f"the manifest asks for GDI scaling: {manifest['gdiScaling']} (true), "
          f"DPI-aware: {', '.join(manifest['dpiAware']) or 'no'} (no)")

    sizes = application_icon(resources)
    check(sizes == {(s, s) for s in ICON_SIZES},
          f"one application icon of {', '.join(f'{w}x{h}' for w, h in sorted(sizes)) or 'no'} pixels "
          f"(16, 32, 48, 256)")

    print(f"{checks - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (BadFile, struct.error, ElementTree.ParseError, OSError) as error:
        print(f"FAIL the executable cannot be read: {error}")
        sys.exit(1)
