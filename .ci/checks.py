# SPDX-License-Identifier: MIT
"""What the checks in Python share: the file that a check is given, the
command that runs another check, the tools that a check runs, and the table
of rows that a test of a check, or a check made of cases, runs.

A tool is found on PATH; a check never passes without it, but fails as
missing-tool says, naming the tool and the Debian package that brings it,
and it fails naming the tool too when the tool runs and fails.

Run as a script, it imports every module that the checks in Python import
but their own, as it finds them in their files: those of Python's standard
library, some of which python3-minimal lacks and python3 brings. It exits
with 0 only where they all are, and so tells CI (run) and CMake
(tests/i386_program_checks.cmake) that the checks can run, which
/usr/bin/python3, from python3-minimal as well, does not tell."""
import importlib
import os
import re
import shutil
import subprocess
import sys

CHECKS_DIR = os.path.dirname(os.path.abspath(__file__))
CHECKOUT = os.path.dirname(CHECKS_DIR)
CHECK = os.path.basename(sys.argv[0])


def given_file(usage):
    """The one argument of the check, a file's path, and the file's bytes;
    `usage` is what follows the check's name in its usage line."""
    if len(sys.argv) != 2:
        sys.exit(f"usage: {CHECK} {usage}")
    with open(sys.argv[1], "rb") as file:
        return sys.argv[1], file.read()


def command_of(check):
    """The command that runs `check`, another of the checks in Python."""
    return [sys.executable, os.path.join(CHECKS_DIR, check)]


def need(tool, package):
    """The path of `tool`; where it is missing, the check fails here."""
    path = shutil.which(tool)
    if path is None:
        missing_tool = os.path.join(CHECKS_DIR, "missing-tool")
        os.execv(missing_tool, [missing_tool, CHECK, tool, package])
    return path


def ran(tool, package, arguments, **options):
    """`tool` run with `arguments`, its output captured (text unless
    options say otherwise); where it fails, the check fails, naming it."""
    options = {"capture_output": True, "text": True, **options}
    done = subprocess.run([need(tool, package), *arguments], check=False, **options)
    if done.returncode != 0:
        said = done.stderr if isinstance(done.stderr, str) else done.stderr.decode(errors="replace")
        sys.exit(f"{CHECK}: {tool} {' '.join(arguments)} failed with status {done.returncode}: {said.strip()}")
    return done


def run_table(name, rows, judged):
    """Runs every row of a table: `judged(row)` gives what the row finds
    wrong, a list that is empty when the row drew the verdict it expects,
    and what to print of the row then. Every row runs; those that found
    something wrong are reported together, with their number, and fail."""
    failures = []
    for row in rows:
        faults, said = judged(row)
        if faults:
            failures.append("\n  ".join(faults))
        else:
            print(said)
    if failures:
        sys.exit("\n".join(failures) + f"\n{len(failures)} of {len(rows)} rows did not draw the verdict they expect")
    print(f"{name}: all {len(rows)} rows drew the verdict they expect")


def imported_modules():
    """The modules that the checks in Python import, less their own."""
    files = {}
    for name in os.listdir(CHECKS_DIR):
        with open(os.path.join(CHECKS_DIR, name), "rb") as file:
            text = file.read()
        if name.endswith(".py") or text.startswith(b"#!/usr/bin/env python3"):
            files[name] = text.decode()
    own = {name.removesuffix(".py") for name in files}
    found = {"".join(names) for text in files.values()
             for names in re.findall(r"^(?:import (\w+)|from (\w+) import )", text, re.MULTILINE)}
    return sorted(found - own)


if __name__ == "__main__":
    for module in imported_modules():
        importlib.import_module(module)
