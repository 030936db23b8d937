# SPDX-License-Identifier: MIT
"""The tools that a check runs, found on PATH: a check never passes without
them, but fails as missing-tool says, naming the tool and the Debian package
that brings it."""
import os
import shutil
import sys


def need(tool, package):
    path = shutil.which(tool)
    if path is None:
        missing_tool = os.path.join(os.path.dirname(os.path.abspath(__file__)), "missing-tool")
        os.execv(missing_tool, [missing_tool, os.path.basename(sys.argv[0]), tool, package])
    return path
