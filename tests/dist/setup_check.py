#!/usr/bin/python3
"""Checks a Windows setup program, then installs, runs, reinstalls and uninstalls with it under Wine
as a user would.

  setup_check.py --setup PATH --zip PATH --arch x86|x64 --version X.Y.Z --artefacts DIR --e2e COMMAND...

Read as Windows reads it: the entry in SHA256SUMS, its architecture's machine type, a version record,
the program's icon, and a manifest asking for the invoker's rights (Windows then asks for no
administrator). Then, under the architecture's Wine in a fresh prefix on an Xvfb of its own:

1. the wizard in English, cancelled: nothing is installed;
2. the wizard in Russian, driven with the keyboard through its pages; its finish page starts the
   program;
3. what it installed: the files (the zip's, and the uninstaller), the Uninstall entry read with
   `reg query`, the Start-menu shortcut and its target;
4. the end-to-end test (--e2e, given --program and --arch) against the installed velmora.exe;
5. a silent install while the program runs (it fails, status 2, the copy as it was), one over a
   damaged copy (mended in place), then one into another folder (/D=), which takes the first copy's
   place and leaves only the user's own file in its folder;
6. the uninstaller as Settings > Apps starts it (UninstallString), and after another install the
   silent one (QuietUninstallString): no file, shortcut or key of it left, once the copy of itself
   it goes on from has finished; no file written outside the user's profile.

Exits 77 (skipped) while scripts/dist has made no release files (once it has, a missing setup program
fails), and after the checks without Wine where this machine cannot run the architecture's Wine.
"""

import argparse
import fnmatch
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, os.pardir, "e2e"), os.path.join(HERE, os.pardir, "exe")]

import velmora_e2e as e2e  # noqa: E402
from check_exe import RT_VERSION, PeFile, application_icon, manifest_requests, version_record  # noqa: E402
from release import SKIPPED, absent, listed_in_sums  # noqa: E402

Failure, check, wait_for = e2e.Failure, e2e.check, e2e.wait_for

WINE_ARCHES = e2e.WINE_ARCHES
MACHINES = {"x86": 0x014C, "x64": 0x8664}
RUNNER = os.path.join(HERE, os.pardir, "wine", "run")

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora"
MACHINE_UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
SHELL_FOLDERS = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders"
SHORTCUT = "Velmora icon guide.lnk"
ZIPPED = ("LICENSE.txt", "NOTICES.txt", "velmora.exe")  # the zip's files a setup program installs
INSTALLED = ZIPPED + ("uninstall.exe",)
CAPTIONS = {"en_US": "Velmora icon guide Setup", "ru_RU": "Установка Velmora icon guide"}
UNINSTALL_CAPTION = "Velmora icon guide Uninstall"
# The uninstaller goes on from a copy of itself in the temporary folder, which it can remove only
# when Windows restarts.
UNINSTALLER_COPY = ("*/Temp/~nsu*.tmp", "*/Temp/~nsu*.tmp/Un*.exe")
UNINSTALL_PATIENCE = 30.0


# ---------------------------------------------------------------------------------------------
# The setup program as Windows reads it.

def check_file(path, arch, version, program_icon):
    check(listed_in_sums(path), f"SHA256SUMS does not list {os.path.basename(path)} with its digest")
    with open(path, "rb") as f:
        pe = PeFile(f.read())
    check(pe.machine == MACHINES[arch], f"{os.path.basename(path)} is not built for {arch} (machine {pe.machine:#x})")
    resources = pe.resources()
    versions = [data for (kind, _, _), data in resources.items() if kind == RT_VERSION]
    check(versions, "the setup program has no version record")
    file_version, product_version, strings = version_record(versions[0])
    check(file_version == product_version == f"{version}.0",
          f"the setup program's version record says {file_version}, {product_version}, not {version}.0")
    check("setup" in strings.get("FileDescription", ""), f"its description {strings.get('FileDescription')!r}")
    check(application_icon(resources) == program_icon,
          f"the setup program's icon is not the program's ({sorted(program_icon)})")
    check_asks_no_administrator(path)


def check_asks_no_administrator(path):
    """The manifest asks for the invoker's rights: without one, Windows takes a program called setup
    for an installer and asks for an administrator."""
    with open(path, "rb") as f:
        level = manifest_requests(PeFile(f.read()).resources())["level"]
    check(level == "asInvoker", f"{os.path.basename(path)} asks for the execution level {level}, not asInvoker")


def utf16_string(data, start):
    """The zero-ended UTF-16 string at start."""
    end = start
    while data[end:end + 2] not in (b"\0\0", b""):
        end += 2
    return data[start:end].decode("utf-16-le")


def shortcut(path):
    """{"target", "folder", "arguments", "icon", "icon index"} of a shell link file."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:4] == b"L\0\0\0" and data[4:20] == bytes.fromhex("0114020000000000c000000000000046"),
          f"{path} is not a shell link")
    flags, = struct.unpack_from("<I", data, 0x14)
    found = {"icon index": struct.unpack_from("<i", data, 0x38)[0]}
    at = 0x4C
    if flags & 0x1:  # an item list of the target
        at += 2 + struct.unpack_from("<H", data, at)[0]
    if flags & 0x2:  # where the target is: a local path, in UTF-16 when the header is long enough
        size, header, info_flags, _, base = struct.unpack_from("<IIIII", data, at)
        if info_flags & 0x1:
            if header >= 0x24:
                found["target"] = utf16_string(data, at + struct.unpack_from("<I", data, at + 28)[0])
            else:
                found["target"] = data[at + base:data.index(b"\0", at + base)].decode("cp1252")
        at += size
    for bit, name in ((0x4, "name"), (0x8, "relative"), (0x10, "folder"), (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count, = struct.unpack_from("<H", data, at)
            width = 2 if flags & 0x80 else 1
            text = data[at + 2:at + 2 + width * count]
            # Wine counts the string's terminating zero; Windows does not.
            found[name] = text.decode("utf-16-le" if width == 2 else "cp1252").rstrip("\0")
            at += 2 + width * count
    return found


# ---------------------------------------------------------------------------------------------
# A Wine prefix of the test's own, reached through the runner.

class Prefix:
    def __init__(self, arch, scratch, display, binds):
        self.arch = arch
        self.path = os.path.join(scratch, "prefix")
        self.runner = ["/usr/bin/python3", RUNNER, "--arch", WINE_ARCHES[arch], "--prefix", self.path]
        for folder in binds + [scratch]:
            self.runner += ["--bind", folder]
        # A home of its own, so that nothing of Wine's reaches the tester's; locales of its own
        # (localedef), so that Wine's programs see the user's language the test chooses.
        home, self.locales = os.path.join(scratch, "home"), os.path.join(scratch, "locales")
        os.makedirs(home)
        os.makedirs(self.locales)
        for name in CAPTIONS:
            done = subprocess.run(["localedef", "-i", name, "-f", "UTF-8", os.path.join(self.locales, f"{name}.UTF-8")],
                                  capture_output=True, text=True, timeout=60)
            check(os.path.isfile(os.path.join(self.locales, f"{name}.UTF-8", "LC_MESSAGES", "SYS_LC_MESSAGES")),
                  f"localedef made no locale {name}.UTF-8 (Debian's locales has its source): {done.stderr}")
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANGUAGE"}
        self.env.update(DISPLAY=display, HOME=home, LOCPATH=self.locales)
        self.cwd = scratch

    def environment(self, language):
        return dict(self.env, LANG=f"{language}.UTF-8")

    def command(self, mode, program=None, *args):
        return self.runner + [mode] + (["--", program, *args] if program else [])

    def start(self):
        done = subprocess.run(self.command("--start"), env=self.environment("en_US"), cwd=self.cwd,
                              capture_output=True, text=True, timeout=300)
        check(done.returncode == 0, f"the Wine prefix was not made: {done.stderr}")

    def stop(self):
        subprocess.run(self.command("--stop"), env=self.env, cwd=self.cwd, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)

    def run(self, program, *args, language="en_US"):
        """Runs a Windows program to its end: (exit status, output). The runner checks its machine type;
        that it ran shows in what it changed."""
        try:
            done = subprocess.run(self.command("--unchecked", program, *args), env=self.environment(language),
                                  cwd=self.cwd, stdin=subprocess.DEVNULL, capture_output=True, timeout=400)
        except subprocess.TimeoutExpired:
            raise Failure(f"{os.path.basename(program)} {' '.join(args)} did not end")
        return done.returncode, (done.stdout + done.stderr).decode("utf-8", "replace").replace("\r", "")

    def launch(self, program, *args, language="en_US"):
        """Starts a Windows program and returns its process, for one that waits for the user."""
        path = os.path.join(self.cwd, f"{os.path.basename(program)}.log")
        with open(path, "w") as log:
            process = subprocess.Popen(self.command("--unchecked", program, *args), env=self.environment(language),
                                       cwd=self.cwd, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        process.log = path  # what the runner and Wine said, for a failure's message
        return process

    def unix(self, windows_path):
        """Where a path on the prefix's drive C lies, its letters' case as the folder has them."""
        check(windows_path[:3].upper() == "C:\\", f"{windows_path!r} is not on drive C")
        path = os.path.join(self.path, "drive_c")
        for part in [p for p in windows_path[3:].split("\\") if p]:
            names = os.listdir(path) if os.path.isdir(path) else []
            path = os.path.join(path, next((n for n in names if n.lower() == part.lower()), part))
        return path

    def system(self, name):
        return os.path.join(self.path, "drive_c", "windows", "system32", name)

    def query(self, key, recursive=False):
        """The values of a registry key, {name: (type, data)}, by `reg query` (with its subkeys' values,
        recursive); None when it is absent."""
        status, output = self.run(self.system("reg.exe"), "query", key, *(["/s"] if recursive else []))
        if status != 0:
            check("unable to find" in output.lower(), f"reg query {key} failed ({status}): {output}")
            return None
        values = {}
        for line in output.splitlines():
            # Four spaces before a value and between its name (which may hold spaces), type and data.
            fields = line[4:].split("    ", 2) if line.startswith("    ") else []
            if len(fields) >= 2 and fields[1].startswith("REG_"):
                values[fields[0]] = (fields[1], fields[2] if len(fields) > 2 else "")
        return values

    def files(self):
        """Every file and folder on drive C, as paths relative to it, but Windows's own folder."""
        root = os.path.join(self.path, "drive_c")
        found = set()
        for folder, dirs, names in os.walk(root):
            relative = os.path.relpath(folder, root)
            if relative == "windows":
                dirs[:] = []
                continue
            found.update(os.path.normpath(os.path.join(relative, n)) for n in dirs + names)
        return found


# ---------------------------------------------------------------------------------------------
# The wizard on the screen.

class Screen:
    def __init__(self, display, artefacts):
        self.env = dict(os.environ, DISPLAY=display)
        self.watch = e2e.XWatch(display)
        check(self.watch.connected, f"Xvfb said {display} but it cannot be opened")
        self.artefacts = artefacts
        self.shots = 0
        os.makedirs(artefacts, exist_ok=True)
        for old in os.listdir(artefacts):
            if old.endswith(".png"):
                os.remove(os.path.join(artefacts, old))

    def run(self, *command):
        done = subprocess.run([str(c) for c in command], env=self.env, capture_output=True, timeout=e2e.PATIENCE)
        if done.returncode != 0:
            raise Failure(f"{' '.join(map(str, command))} failed: {done.stderr.decode(errors='replace')}")
        return done.stdout

    def caption(self, window):
        out = self.run("xprop", "-id", window, "-notype", "-f", "_NET_WM_NAME", "8c", "_NET_WM_NAME").decode()
        text = out.split("=", 1)
        return bytes(int(b) for b in text[1].split(",") if b.strip()).decode("utf-8", "replace") if len(text) > 1 else None

    def shown(self):
        """The visible top-level windows: {id: caption}."""
        done = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], env=self.env,
                              capture_output=True, timeout=e2e.PATIENCE)
        found = {}
        for window in done.stdout.decode().split():
            try:
                found[int(window)] = self.caption(window)
            except Failure:
                pass  # gone meanwhile
        return found

    def wait_window(self, caption, what, process=None, timeout=60.0):
        def probe():
            if process is not None and process.poll() is not None:
                with open(process.log, errors="replace") as log:
                    raise Failure(f"{what}: the program ended with {process.returncode} first: {log.read()[-2000:]}")
            # NSIS ends the uninstaller's caption with a space.
            windows = [w for w, c in self.shown().items() if c and c.rstrip() == caption]
            return bool(windows), windows[0] if windows else list(self.shown().values())
        return wait_for(probe, what, timeout=timeout, interval=0.2)

    def wait_gone(self, window, what):
        wait_for(lambda: (window not in self.shown(), "still shown"), what)

    def grab(self, window):
        return e2e.Image.from_ppm(self.run("import", "-silent", "-window", window, "-depth", "8", "ppm:-"))

    def settled(self, window, what, unlike=None):
        """The window's picture once two grabs a moment apart agree (and it differs from unlike)."""
        last = [None]

        def probe():
            image = self.grab(window)
            steady = last[0] is not None and image.rgb == last[0].rgb
            last[0] = image
            return steady and (unlike is None or image.rgb != unlike.rgb), "changing" if not steady else "unchanged"
        wait_for(probe, what, timeout=60.0, interval=0.3)
        return last[0]

    def save(self, image, name):
        self.shots += 1
        with open(os.path.join(self.artefacts, f"{self.shots:02d}-{name}.png"), "wb") as f:
            f.write(image.png())

    def key(self, window, key):
        """A key as the user presses it, into the window under the pointer."""
        geometry = self.run("xdotool", "getwindowgeometry", "--shell", window).decode()
        size = dict(line.split("=") for line in geometry.split())
        self.run("xdotool", "mousemove", "--window", window, int(size["WIDTH"]) // 2, int(size["HEIGHT"]) - 8)
        self.run("xdotool", "key", "--delay", 60, key)

    def close(self):
        self.watch.close()


# ---------------------------------------------------------------------------------------------

def windows_join(*parts):
    return "\\".join(p.rstrip("\\") for p in parts)


def check_nothing_installed(wine, folder, start_menu, what):
    check(not os.path.exists(wine.unix(folder)), f"{what}: {folder} exists")
    check(not os.path.exists(os.path.join(wine.unix(start_menu), SHORTCUT)), f"{what}: the shortcut exists")
    check(wine.query(UNINSTALL_KEY) is None, f"{what}: the Uninstall entry exists")


def check_installed(wine, folder, zipped, version, start_menu):
    """The files, entry and shortcut of a copy installed in folder (a Windows path)."""
    where = wine.unix(folder)
    check(os.path.isdir(where), f"nothing installed in {folder}")
    check(sorted(os.listdir(where)) == sorted(INSTALLED), f"{folder} holds {sorted(os.listdir(where))}, "
          f"expected {sorted(INSTALLED)}")
    for name in ZIPPED:
        with open(os.path.join(where, name), "rb") as f:
            check(f.read() == zipped[name], f"the installed {name} is not the zip's")
    uninstaller = os.path.join(where, "uninstall.exe")
    with open(uninstaller, "rb") as f:
        check(PeFile(f.read()).machine == PeFile(zipped["velmora.exe"]).machine,
              "the uninstaller is not built for the program's architecture")
    check_asks_no_administrator(uninstaller)

    values = wine.query(UNINSTALL_KEY)
    check(values is not None, f"no key {UNINSTALL_KEY}")
    exe, uninstall = windows_join(folder, "velmora.exe"), windows_join(folder, "uninstall.exe")
    size = sum(os.path.getsize(os.path.join(where, n)) for n in INSTALLED) / 1024
    expected = {
        "DisplayName": ("REG_SZ", "Velmora icon guide"),
        "DisplayVersion": ("REG_SZ", version),
        "Publisher": ("REG_SZ", "The Velmora guide developers"),
        "DisplayIcon": ("REG_SZ", f"{exe},0"),
        "InstallLocation": ("REG_SZ", folder),
        "UninstallString": ("REG_SZ", f'"{uninstall}"'),
        "QuietUninstallString": ("REG_SZ", f'"{uninstall}" /S'),
        "NoModify": ("REG_DWORD", "0x1"),
        "NoRepair": ("REG_DWORD", "0x1"),
    }
    estimated = values.pop("EstimatedSize", (None, "0"))
    check(values == expected, f"{UNINSTALL_KEY} holds {values}, expected {expected} and EstimatedSize")
    check(estimated[0] == "REG_DWORD" and abs(int(estimated[1], 16) - size) <= len(INSTALLED),
          f"EstimatedSize {estimated}, the files take {size:.0f} KiB")

    link = shortcut(os.path.join(wine.unix(start_menu), SHORTCUT))
    for field, wanted in (("target", exe), ("folder", folder), ("icon", exe)):
        check(link.get(field, "").lower() == wanted.lower(), f"the shortcut's {field} is {link.get(field)!r}, not {wanted!r}")
    check(link["icon index"] == 0 and not link.get("arguments"), f"the shortcut: {link}")


def command_line(text):
    """(program, arguments) of a registry value's command: the program in quotes, then its arguments."""
    check(text.startswith('"') and text.count('"') == 2, f"{text!r} is not a quoted program and its arguments")
    program, arguments = text[1:].split('"', 1)
    return program, arguments.split()


def check_uninstalled(wine, folder, start_menu):
    """After the uninstaller's first process has returned: its copy finishes the work meanwhile."""
    where = wine.unix(folder)
    wait_for(lambda: (not os.path.exists(where), sorted(os.listdir(where)) if os.path.isdir(where) else "gone"),
             f"the uninstaller removes {folder}", timeout=UNINSTALL_PATIENCE, interval=0.2)
    check(not os.path.exists(os.path.join(wine.unix(start_menu), SHORTCUT)), "the shortcut is left")
    check(wine.query(UNINSTALL_KEY) is None, "the Uninstall entry is left")


def test_cancelled(wine, screen, setup, folder, start_menu):
    """The wizard in English; cancelled at its first page, with the confirmation, it installs nothing."""
    process = wine.launch(setup)
    window = screen.wait_window(CAPTIONS["en_US"], "the English wizard opens", process)
    screen.save(screen.settled(window, "the welcome page is drawn"), "en-welcome")
    screen.key(window, "Escape")

    def confirmation():
        others = [w for w, c in screen.shown().items() if c == CAPTIONS["en_US"] and w != window]
        return bool(others), others[0] if others else "none yet"
    question = wait_for(confirmation, "Escape asks whether to quit", timeout=30.0, interval=0.2)
    screen.save(screen.settled(question, "the question is drawn"), "en-quit")
    screen.key(question, "Return")  # Yes
    try:
        status = process.wait(60)
    except subprocess.TimeoutExpired:
        raise Failure("the wizard did not end when cancelled")
    check(status == 1, f"the cancelled wizard ended with {status}, not 1 (cancelled by the user)")
    check_nothing_installed(wine, folder, start_menu, "cancelled")
    print("ok: the wizard speaks English under an English system; cancelled, it installs nothing")


def test_wizard(wine, screen, setup):
    """The wizard in Russian through welcome, licence, folder and progress to its finish page, each by
    its default button; finishing starts the program."""
    process = wine.launch(setup, language="ru_RU")
    window = screen.wait_window(CAPTIONS["ru_RU"], "the Russian wizard opens", process)
    welcome = page = screen.settled(window, "the welcome page is drawn")
    screen.save(page, "ru-welcome")
    for name in ("licence", "folder"):
        screen.key(window, "Return")
        page = screen.settled(window, f"the {name} page follows", unlike=page)
        screen.save(page, f"ru-{name}")
    screen.key(window, "Return")  # install; the progress page goes on to the finish page by itself
    # The welcome and finish pages alone show the wizard's picture down their left side.
    left = (0, 0, 164, welcome.height - 50)
    wait_for(lambda: (screen.grab(window).crop(left).rgb == welcome.crop(left).rgb, "another page"),
             "installing ends on the finish page", timeout=60.0, interval=0.3)
    screen.save(screen.settled(window, "the finish page is drawn"), "ru-finish")
    screen.key(window, "Return")  # finish, with "start the program" ticked
    program = screen.wait_window(e2e.CAPTION_EN, "the finish page starts the program", timeout=60.0)
    screen.save(screen.settled(program, "the program's window is drawn"), "program-started")
    try:
        status = process.wait(60)
    except subprocess.TimeoutExpired:
        raise Failure("the wizard did not end after its finish page")
    check(status == 0, f"the wizard ended with {status}")
    screen.watch.close_window(program)
    screen.wait_gone(program, "the started program closes")
    print("ok: the wizard speaks Russian under a Russian system, goes through its pages and starts the program")


def test_uninstall_wizard(wine, screen, folder, start_menu):
    """The uninstaller as Settings > Apps starts it (UninstallString): its confirmation page, then its
    progress, closed at the end."""
    program, arguments = command_line(wine.query(UNINSTALL_KEY)["UninstallString"][1])
    process = wine.launch(wine.unix(program), *arguments)
    window = screen.wait_window(UNINSTALL_CAPTION, "the uninstaller opens")
    page = screen.settled(window, "the confirmation page is drawn")
    screen.save(page, "en-uninstall")
    screen.key(window, "Return")  # uninstall
    screen.save(screen.settled(window, "the progress page ends", unlike=page), "en-uninstalled")
    screen.key(window, "Return")  # close
    screen.wait_gone(window, "the uninstaller closes")
    check(process.wait(60) == 0, f"the uninstaller's first process ended with {process.returncode}")
    check_uninstalled(wine, folder, start_menu)
    print("ok: the uninstaller as Settings > Apps starts it asks, removes the copy and closes")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--setup", required=True)
    parser.add_argument("--zip", required=True, help="the zip of the same architecture, whose files it installs")
    parser.add_argument("--arch", required=True, choices=sorted(WINE_ARCHES))
    parser.add_argument("--version", required=True)
    parser.add_argument("--artefacts", required=True, help="folder for the wizard's screenshots")
    parser.add_argument("--e2e", required=True, nargs=argparse.REMAINDER,
                        help="the end-to-end test's command, without --program and --arch")
    args = parser.parse_args()
    args.setup = os.path.abspath(args.setup)  # Wine runs in a folder of the test's
    sys.stdout.reconfigure(line_buffering=True)
    if not os.path.isfile(args.setup):
        return absent(args.setup)

    scratch = tempfile.mkdtemp(prefix="velmora-setup-")
    xvfb = screen = wine = None
    try:
        with zipfile.ZipFile(args.zip) as z:
            folder = os.path.basename(args.zip)[:-len(".zip")]
            zipped = {name: z.read(f"{folder}/{name}") for name in ZIPPED}
        check_file(args.setup, args.arch, args.version, application_icon(PeFile(zipped["velmora.exe"]).resources()))
        print(f"ok: {os.path.basename(args.setup)}: in SHA256SUMS, {args.arch}, version {args.version}.0, "
              "the program's icon, the invoker's rights")

        done = subprocess.run(["/usr/bin/python3", RUNNER, "--arch", WINE_ARCHES[args.arch], "--check-machine"])
        if done.returncode == SKIPPED:
            return SKIPPED  # the runner said why
        check(done.returncode == 0, "the Wine runner cannot tell whether this machine runs this Wine")

        xvfb, display = e2e.start_xvfb(scratch)
        screen = Screen(display, args.artefacts)
        wine = Prefix(args.arch, scratch, display, [os.path.dirname(args.setup)])
        wine.start()
        folders = wine.query(SHELL_FOLDERS) or {}
        check("Local AppData" in folders and "Programs" in folders, f"the prefix's shell folders: {folders}")
        local, start_menu = folders["Local AppData"][1], folders["Programs"][1]
        default = windows_join(local, "Programs", "Velmora")
        # A folder of the user's own, for a copy installed elsewhere.
        elsewhere = windows_join(local, "Other programs", "Velmora guide")
        os.makedirs(os.path.dirname(wine.unix(elsewhere)))

        def silent_install(folder=None):
            # /D= as a user types it: last and unquoted, spaces and all (Wine would quote one argument).
            arguments = ["/S"] + (f"/D={folder}".split(" ") if folder else [])
            status, output = wine.run(args.setup, *arguments)
            check(status == 0, f"setup {' '.join(arguments)} ended with {status}: {output}")
            check_installed(wine, folder or default, zipped, args.version, start_menu)

        before = wine.files()
        machine_uninstall = wine.query(MACHINE_UNINSTALL, recursive=True)

        test_cancelled(wine, screen, args.setup, default, start_menu)
        test_wizard(wine, screen, args.setup)
        check_installed(wine, default, zipped, args.version, start_menu)
        print(f"ok: installed in {default}: {', '.join(INSTALLED)}; the Uninstall entry and the Start-menu shortcut")

        program = os.path.join(wine.unix(default), "velmora.exe")
        done = subprocess.run(args.e2e + ["--program", program, "--arch", args.arch], timeout=900)
        check(done.returncode == 0, "the end-to-end test failed against the installed velmora.exe")
        print("ok: the end-to-end test passed against the installed velmora.exe")

        # While the program runs, Windows lets no one replace its file: the install fails and says so.
        running = wine.launch(program)
        window = screen.wait_window(e2e.CAPTION_EN, "the installed program starts", running)
        status, output = wine.run(args.setup, "/S")
        check(status == 2, f"a silent install while the program runs ended with {status}, not 2: {output}")
        check_installed(wine, default, zipped, args.version, start_menu)
        screen.watch.close_window(window)
        check(running.wait(60) == 0, f"the installed program ended with {running.returncode}")
        print("ok: a silent install while the program runs fails with status 2 and leaves the copy as it was")

        with open(program, "r+b") as f:
            f.truncate(1000)
        silent_install()
        print("ok: a silent install over a damaged copy mends it in place")

        with open(os.path.join(wine.unix(default), "notes.txt"), "w") as f:
            f.write("the user's own\n")
        silent_install(elsewhere)
        left = sorted(os.listdir(wine.unix(default)))
        check(left == ["notes.txt"], f"the first copy's folder holds {left}, expected only the user's notes.txt")
        print(f"ok: installed into {elsewhere} with /D=, it took the first copy's place; the user's file stays")

        test_uninstall_wizard(wine, screen, elsewhere, start_menu)

        silent_install(elsewhere)
        uninstaller, arguments = command_line(wine.query(UNINSTALL_KEY)["QuietUninstallString"][1])
        status, output = wine.run(wine.unix(uninstaller), *arguments)
        check(status == 0, f"the silent uninstall ended with {status}: {output}")
        check_uninstalled(wine, elsewhere, start_menu)

        after = wine.files()
        drive = os.path.join(wine.path, "drive_c")
        first = os.path.relpath(wine.unix(default), drive)
        # The user's file in its folder, and %LOCALAPPDATA%\Programs, which Windows keeps for all.
        kept = {first, os.path.join(first, "notes.txt"), os.path.dirname(first)}
        copies = {p for p in after - before if any(fnmatch.fnmatch(p, c) for c in UNINSTALLER_COPY)}
        extra, lost = after - before - kept - copies, before - after
        check(not extra and not lost, f"besides the user's file, the uninstall left {sorted(extra)} and took {sorted(lost)}")
        check(wine.query(MACHINE_UNINSTALL, recursive=True) == machine_uninstall, f"{MACHINE_UNINSTALL} changed")
        print("ok: the silent uninstall left no file, shortcut or key; no file outside the profile and no "
              "machine-wide Uninstall entry was written"
              + (f"; the uninstaller's copy of itself stays until Windows restarts: {sorted(copies)}" if copies else ""))
    except (Failure, zipfile.BadZipFile, OSError, KeyError, ValueError, struct.error, subprocess.TimeoutExpired) as failure:
        print(f"FAIL: {failure}")
        return 1
    finally:
        if screen:
            screen.close()
        if wine:
            wine.stop()
        e2e.stop(xvfb)
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"PASS (screenshots in {args.artefacts})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
