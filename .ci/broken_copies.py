# SPDX-License-Identifier: MIT
"""Tests a check on copies of a file that it passes, from a table of rows
(checks.run_table): each row makes a copy with one thing broken, and names
what the check must say of it, or makes a copy that the check must still
pass. The check must pass the file itself first, so that a row's verdict
comes from what the row changed. A test asks that (passes) before it
reads the file to make its rows, so that a file of the wrong kind fails
with what the check says of it, not in the test's own reading."""
import os
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from typing import Callable, Optional

import checks


@dataclass
class Row:
    what: str  # what the copy has, as "a copy with ..." says it
    make: Callable[[], bytes]  # the copy's bytes
    complaint: Optional[str] = None  # what the check must say of the copy; None: it must pass it


def passes(check, original):
    """Exits with what `check`, a command to which the path of the file is
    added, says of `original`, unless it passes it."""
    verdict = subprocess.run(check + [original], capture_output=True, text=True)
    if verdict.returncode != 0:
        sys.exit(f"{os.path.basename(check[-1])} fails {original} itself, from which every row is made: "
                 f"{verdict.stderr.strip()}")


def run(check, original, rows, copy_name="copy"):
    """Runs `check` on `original`, which it must pass, and on the copy of
    each of `rows`; exits with the failures."""
    name = os.path.basename(check[-1])
    passes(check, original)

    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, copy_name)

        def judged(row):
            try:
                made = row.make()
            except Exception as error:  # pylint: disable=broad-except; a row that cannot be made shows nothing
                return [f"a copy with {row.what} could not be made: {error}"], None
            with open(copy, "wb") as file:
                file.write(made)
            verdict = subprocess.run(check + [copy], capture_output=True, text=True)
            said = verdict.stderr.replace(f"{copy}: ", "").strip().replace("\n", "; ")
            if row.complaint is None:
                if verdict.returncode != 0:
                    return [f"{name} fails a copy with {row.what}, which it must pass: {said}"], None
                return [], f"passes with {row.what}"
            if verdict.returncode == 0:
                return [f"{name} passes a copy with {row.what}, which it must fail"], None
            if row.complaint not in verdict.stderr:
                return [f"{name} fails a copy with {row.what}, but without saying '{row.complaint}': {said}"], None
            return [], f"fails with {row.what}: {said}"

        checks.run_table(name, rows, judged)
