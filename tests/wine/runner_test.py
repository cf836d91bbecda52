#!/usr/bin/python3
"""Checks that tests/wine/run fails a program that did not really run.

  runner_test.py --program PROBE.exe --arch A --other-arch B --prefix P --other-prefix Q -- RUNNER...

PROBE prints its arguments. Under the other architecture's Wine (with the runner's machine check
turned off) a 32-bit program exits 0 without running: the runner must still fail it.
"""

import argparse
import os
import subprocess
import sys
import time

SUMMARY = "[  PASSED  ] 1 test."


def main():
    parser = argparse.ArgumentParser()
    for name in ("--program", "--arch", "--other-arch", "--prefix", "--other-prefix"):
        parser.add_argument(name, required=True)
    parser.add_argument("runner", nargs=argparse.REMAINDER)
    o = parser.parse_args()
    runner = o.runner[1:] if o.runner[:1] == ["--"] else o.runner
    here = ["--arch", o.arch, "--prefix", o.prefix]
    other = ["--arch", o.other_arch, "--prefix", o.other_prefix]

    # (what, runner options, program arguments, environment, passes, words its complaint must hold)
    cases = [
        ("a program that ran and printed a summary", here + ["--gtest"], [SUMMARY], {}, True, ""),
        ("a program that printed nothing", here + ["--gtest"], [], {}, False, "did not run"),
        ("a program that failed without printing anything, twice", here + ["--gtest"], ["--fail", "3"], {},
         False, "ended with status 3 without printing anything; running it once more"),
        ("a program that printed the expected line", here + ["--expect", "^hello$"], ["hello"], {}, True, ""),
        ("a program without the expected line", here + ["--expect", "^hello$"], ["bye"], {}, False,
         "did not run"),
        ("a program of the other architecture", other + ["--gtest"], [SUMMARY], {}, False,
         f"not a {o.other_arch} program"),
        ("the same, the machine check off", other + ["--gtest"], [SUMMARY],
         {"VELMORA_WINE_SKIP_ARCH_CHECK": "1"}, False, ""),
    ]
    failures = 0
    try:
        for what, options, args, env, passes, complaint in cases:
            start = time.monotonic()
            result = subprocess.run(runner + options + ["--", o.program] + args, capture_output=True,
                                    text=True, env=dict(os.environ, **env), timeout=600)
            ok = (result.returncode == 0) == passes and complaint in result.stderr
            if passes:
                ok = ok and args[0] in result.stdout.splitlines()
            print(f"{'ok  ' if ok else 'FAIL'} {what}: exit {result.returncode} "
                  f"({time.monotonic() - start:.1f} s)")
            if not ok:
                failures += 1
                print(f"  stdout: {result.stdout!r}\n  stderr: {result.stderr!r}")
    finally:
        subprocess.run(runner + other + ["--stop"])
    print(f"{len(cases) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
