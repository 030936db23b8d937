# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# What the checks in bash share, sourced by each after its `set`: its usage
# line, the files it is given, the README's lines that it runs, the tools
# it needs (found on PATH, or the check fails as missing-tool says, naming
# the tool and its Debian package), a scratch directory that goes when it
# ends, its way of failing, and a word on any command that fails where the
# check itself says nothing, so that no check fails without one.
check=$(basename "$0")
checks_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# usage "WORDS" COUNT: fails with the check's usage line, and status 2,
# unless COUNT, the number of arguments it was given, is the number of WORDS.
usage() {
    local words
    read -r -a words <<<"$1"
    [ "$2" -eq "${#words[@]}" ] || { echo "usage: $check${1:+ $1}" >&2; exit 2; }
}

# given PATH...: each PATH that the check was given exists, or it fails
# here, naming it.
given() {
    local path
    for path in "$@"; do
        [ -e "$path" ] || fail "$path does not exist"
    done
}

# needs TOOL PACKAGE [TOOL PACKAGE ...]: each TOOL is on PATH, or the check
# fails here.
needs() {
    while [ "$#" -gt 0 ]; do
        command -v "$1" >/dev/null || exec "$checks_dir/missing-tool" "$check" "$1" "$2"
        shift 2
    done
}

# scratch: a new directory in $work, removed when the check ends.
scratch() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}

fail() { echo "$check: $*" >&2; exit 1; }

# readme_line NAME: the README's line that NAME stands for, found as every
# check finds it (readme-line); where there is none, the check fails.
# Python writes nothing of what it compiles into .ci/: a check that runs
# from the checkout leaves it as it was.
readme_line() { PYTHONDONTWRITEBYTECODE=1 "$checks_dir/readme-line" "$check" "$1"; }

# The word on a command that failed, from the ERR trap: its status, where
# it stands, and the command. In a pipeline, the command that bash knows is
# the last one, so where an earlier one failed, that one is named by its
# place in the pipeline instead. The trap is inherited by functions and
# subshells (set -E), and command substitutions stop where a command fails
# (inherit_errexit), as the check itself does.
failed() {
    local status=$1 line=$2 last=$(($# - 2)) stage=$(($# - 2))
    shift 2
    while [ "$stage" -gt 1 ] && [ "${!stage}" -eq 0 ]; do
        stage=$((stage - 1))
    done
    local where
    where="line $line of $(basename "${BASH_SOURCE[1]}")"
    if [ "$stage" -lt "$last" ]; then
        echo "$check: command $stage of the $last in the pipeline that ends on $where failed with status $status" >&2
    else
        echo "$check: failed with status $status on $where: $BASH_COMMAND" >&2
    fi
}
set -E
shopt -s inherit_errexit
trap 'failed "$?" "$LINENO" "${PIPESTATUS[@]}"' ERR
