# SPDX-License-Identifier: MIT
"""What the checks in Python share: the file that a check is given, the
command that runs another check, the tools that a check runs, the files
that a package holds, the copy of the sources that a check works on, a
broken copy of one of them, a git checkout of them for a check that needs
one, and the table of rows that a test of a check, or a check made of
cases, runs.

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
import io
import os
import re
import shutil
import subprocess
import sys
import tarfile

CHECKS_DIR = os.path.dirname(os.path.abspath(__file__))
CHECKOUT = os.path.dirname(CHECKS_DIR)
CHECK = os.path.basename(sys.argv[0])


def usage(words):
    """The check's arguments, one for each of `words`, which follow the
    check's name in its usage line; given another number of them, the
    check prints that line and exits with 2, as the checks in bash do."""
    arguments = sys.argv[1:]
    if len(arguments) != len(words.split()):
        print(f"usage: {CHECK}{' ' + words if words else ''}", file=sys.stderr)
        sys.exit(2)
    return arguments


def fail(said):
    """Ends the check with a failure, saying `said` after its name."""
    sys.exit(f"{CHECK}: {said}")


def given(*paths):
    """Each path that the check was given exists, or the check fails, naming it."""
    for path in paths:
        if not os.path.exists(path):
            fail(f"{path} does not exist")
    return paths


def given_file(words):
    """The one argument of the check, a file's path, and the file's bytes;
    `words` is what follows the check's name in its usage line."""
    path, = given(*usage(words))
    try:
        with open(path, "rb") as file:
            return path, file.read()
    except OSError as error:
        fail(f"{path}: {error.strerror}")


def folded(text):
    """`text` with each run of white space made one space: cmake folds the
    lines of its messages, which are compared so."""
    return " ".join(text.split())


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
        fail(f"{tool} {' '.join(arguments)} failed with status {done.returncode}: {said.strip()}")
    return done


def files_in_package(package):
    """Each file and link that `package` holds, a Debian package (read by
    dpkg-deb) or an archive of tar, by its path there without a leading
    ./, and its bytes or, for a link, "a link to" where it points."""
    if package.endswith(".deb"):
        data = ran("dpkg-deb", "dpkg", ["--fsys-tarfile", package], text=False).stdout
        archive = tarfile.open(fileobj=io.BytesIO(data))
    else:
        archive = tarfile.open(package)
    with archive:
        return {member.name.removeprefix("./"): ("a link to " + member.linkname).encode() if member.issym()
                else archive.extractfile(member).read() for member in archive.getmembers()
                if member.isfile() or member.issym()}


def copied_sources(destination):
    """The checkout's files, copied to `destination` by copy-checkout, as
    CI copies them; returns `destination`."""
    need("git", "git")
    ran("bash", "bash", [os.path.join(CHECKS_DIR, "copy-checkout"), destination])
    return destination


def edited(path, old, new):
    """Breaks the file at `path` for a broken copy: the first `old` in it
    made `new` or, where `old` is empty, `new` put before it all (into a
    new file, where none is there). Returns what is wrong where that
    cannot be done, in a list that is empty where it was done."""
    text = ""
    if os.path.exists(path):
        with open(path) as file:
            text = file.read()
    elif old:
        return [f"no broken copy can be made of {path}, which is not there"]
    if old not in text:
        return [f"no broken copy can be made of {path}, which does not hold {old!r}"]
    with open(path, "w") as file:
        file.write(text.replace(old, new, 1) if old else new + text)
    return []


def committed_copy(destination, change=None):
    """The checkout's sources (copied_sources) in `destination`, committed
    there, after `change(destination)`, if any, in a git checkout of their
    own. Returns `destination`."""
    copied_sources(destination)
    if change is not None:
        change(destination)
    for arguments in (["init", "-q"], ["add", "-A"],
                      ["-c", "user.name=tarvelo check", "-c", "user.email=check@tarvelo.invalid",
                       "commit", "-q", "-m", "The sources"]):
        ran("git", "git", ["-c", "init.defaultBranch=main", "-C", destination, *arguments])
    return destination


# The README's lines that the checks run or read, each found here alone:
# by name, the pattern of the line, and what the README lacks where no
# line matches.
README_LINES = {
    "test command": (r"cmake --preset default && cmake --build --preset default && ctest --preset default",
                     "that builds and runs the tests"),
    "image": (r"mformat -f 1440 -C -i build/floppy\.new :: && mcopy -i build/floppy\.new build/i386/tarvelo .*",
              "that makes the floppy's image with mformat and mcopy"),
    "sources onto the image": (r"tar --format=ustar .*build/floppy\.img.*", "that puts the sources' tar on the image"),
    "package onto the image": (r"mcopy .*::tarvelo\.deb", "that puts the package on the image"),
    "drive": (r"drive=/dev/fd0", "that names the drive"),
    "disk": (r'if \[ -b "\$drive" \]; then dd if=build/floppy\.img of="\$drive" conv=fsync; else .*',
             "that writes the image to the drive with dd"),
    "mount": (r"mount -t msdos /dev/fd0 /mnt", "that mounts the floppy on the machine"),
    "copy off the floppy": (r"cp /mnt/tarvelo /usr/local/bin/.*", "that copies the program off the floppy"),
    "dpkg -i": (r"dpkg -i /mnt/tarvelo\.deb", "that installs the package"),
    "unpack sources": (r"cd && rm -rf tarvelo && mkdir tarvelo .*tar -xf /mnt/tarvelo\.tar",
                       "that unpacks the sources' tar into a new ~/tarvelo"),
    "build sources": (r"cd ~/tarvelo && g\+\+ -std=c\+\+11 .*", "that builds the program on the machine"),
    "place built": (r"cp ~/tarvelo/tarvelo /usr/local/bin/", "that puts the program built on the machine in place"),
    "report": (r"cd && tarvelo > .*", "that writes the report on the machine"),
    "dpkg -r": (r"dpkg -r tarvelo", "that removes the package"),
    "save listing": (r"cat /proc/mca/pos > /mnt/.*", "that saves the listing on the floppy"),
    "umount": (r"umount /mnt", "that unmounts the floppy"),
    "take listing": (r"mcopy [^`\n]*-i /dev/fd0 ::.*", "that takes the listing off the floppy"),
    "saved listing's report": (r"cmake --preset program && .* && \./build/program/tarvelo-saved-listing ~/mca-pos",
                               "that reports the saved listing"),
    "old man": (r"zcat /usr/share/man/man1/tarvelo\.1\.gz \| nroff -man.*",
                "that shows the packaged manual page with zcat and nroff"),
    "take back": (r"rm -f /usr/local/bin/tarvelo .*&& rmdir /usr/local/share/doc/tarvelo",
                  "that takes the install back"),
    "source archive": (r"mkdir -p build && git archive .* -o build/[^ ]* HEAD",
                       "that makes the archive with git into build/"),
}


def readme_line(name):
    """The first line of the README that is the whole of README_LINES'
    pattern of `name`; where there is none, the check fails, saying so."""
    pattern, what = README_LINES[name]
    with open(os.path.join(CHECKOUT, "README.md")) as file:
        found = re.search(f"^{pattern}$", file.read(), re.MULTILINE)
    if found is None:
        fail(f"README.md has no line {what}")
    return found.group(0)


def run_table(name, rows, judged):
    """Runs every row of a table: `judged(row)` gives what the row finds
    wrong, a list that is empty when the row passes, and what to print of
    the row then. Every row runs; those that failed are reported together,
    with their number, and fail the table."""
    failures = []
    for row in rows:
        faults, said = judged(row)
        if faults:
            failures.append("\n  ".join(faults))
        else:
            print(said)
    if failures:
        sys.exit("\n".join(failures) + f"\n{len(failures)} of {len(rows)} rows failed")
    print(f"{name}: all {len(rows)} rows pass")


def imported_modules():
    """The modules that the checks in Python import, less their own. Only
    regular files are read, and of them only the checks in Python are
    looked through: .ci/ may hold what Python compiled of them
    (__pycache__) and any other directory or file besides."""
    files = {}
    for name in os.listdir(CHECKS_DIR):
        path = os.path.join(CHECKS_DIR, name)
        if not os.path.isfile(path):
            continue
        with open(path, "rb") as file:
            text = file.read()
        if name.endswith(".py") or text.startswith(b"#!/usr/bin/env python3"):
            files[name] = text.decode(errors="replace")
    own = {name.removesuffix(".py") for name in files}
    found = {"".join(names) for text in files.values()
             for names in re.findall(r"^(?:import (\w+)|from (\w+) import )", text, re.MULTILINE)}
    return sorted(found - own)


if __name__ == "__main__":
    for module in imported_modules():
        importlib.import_module(module)
