# SPDX-License-Identifier: MIT
"""The tools that a check runs, found on PATH: a check never passes without
them, but fails naming the tool and the Debian package that brings it."""
import os
import shutil
import sys


def need(tool, package):
    path = shutil.which(tool)
    if path is None:
        sys.exit(f"{os.path.basename(sys.argv[0])}: {tool} is missing; the Debian package {package} brings it "
                 f"(apt-get install -y {package})")
    return path
