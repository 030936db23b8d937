# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# What the checks in bash share, sourced by each after its `set`: its usage
# line, the tools it needs, found on PATH or failing as missing-tool says,
# naming the tool and its Debian package, and a word on any command that
# fails where the check itself says nothing, so that no check fails without
# one.
check=$(basename "$0")
checks_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# usage "WORDS" COUNT: fails with the check's usage line unless COUNT, the
# number of arguments it was given, is the number of WORDS.
usage() {
    local words
    read -r -a words <<<"$1"
    [ "$2" -eq "${#words[@]}" ] || { echo "usage: $check${1:+ $1}" >&2; exit 2; }
}

# needs TOOL PACKAGE [TOOL PACKAGE ...]: each TOOL is on PATH, or the check
# fails here.
needs() {
    while [ "$#" -gt 0 ]; do
        command -v "$1" >/dev/null || exec "$checks_dir/missing-tool" "$check" "$1" "$2"
        shift 2
    done
}

trap 'echo "$check: failed with status $?: $BASH_COMMAND" >&2' ERR
