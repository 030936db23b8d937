#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures what one run of tarvelo's report costs, hosted and built for the
# 80386 with no C library, next to `cat` of the same listing: a run of
# tarvelo-saved-listing, which prints that report of the listing it is given:
# instructions executed (valgrind's callgrind, repeatable to the instruction)
# and peak resident memory (GNU time, the least of several runs). Then the
# same for a listing of 100 MB, of which tarvelo must read no more than its
# 18 lines. A measurement, not a test: it prints the figures and exits 0.
# It builds in a directory of its own under $TMPDIR, removed at the end, and
# leaves the checkout as it was.
#
# Needs valgrind and /usr/bin/time (Debian packages valgrind and time).
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build=$work/build
listing=$work/mca-pos
runs=5

# tarvelo-saved-listing, which prints tarvelo's report of the listing that
# it is given, built as the shipped programs are.
cp examples/mca-pos.sample "$listing"
for kind in hosted i386; do
    i386=OFF
    [ "$kind" = hosted ] || i386=ON
    cmake -S . -B "$build-$kind" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTARVELO_BUILD_I386="$i386" >/dev/null
    cmake --build "$build-$kind" --target tarvelo-saved-listing >/dev/null
done
program="$build-hosted/tarvelo-saved-listing"
program_i386="$build-i386/tarvelo-saved-listing"

instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        sed -n 's/.*Collected : *//p'
}

peak_kib() {
    local least="" kib
    for _ in $(seq "$runs"); do
        kib=$(/usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1)
        if [ -z "$least" ] || [ "$kib" -lt "$least" ]; then
            least=$kib
        fi
    done
    echo "$least"
}

row() {
    local label=$1
    shift
    printf '%-52s %14s %10s\n' "$label" "$(instructions "$@")" "$(peak_kib "$@")"
}

printf '%-52s %14s %10s\n' "" "instructions" "peak KiB"

row "tarvelo-saved-listing, sample listing" "$program" "$listing"
row "tarvelo-saved-listing for the 80386, sample listing" "$program_i386" "$listing"
row "cat, sample listing" cat "$listing"

# The sample followed by empty slots up to 100 MB, and its first 18 lines
# alone: tarvelo stops at the cap in both and never reads the rest of the
# 100 MB, so each program's two figures differ by an instruction or two.
# Those come from where its last lines lie in what a read brought in: at the
# very end of it in the short listing, with more after them in the long one.
big="$listing.big"
{ cat examples/mca-pos.sample; yes 'Slot 8: ff ff ff ff ff ff ff ff  '; } |
    head -c 100000000 >"$big" || true
head -n 18 "$big" >"$listing"
row "tarvelo-saved-listing, 18-line listing" "$program" "$listing"
row "tarvelo-saved-listing for the 80386, 18-line listing" "$program_i386" "$listing"
mv "$big" "$listing"
row "tarvelo-saved-listing, 100 MB listing" "$program" "$listing"
row "tarvelo-saved-listing for the 80386, 100 MB listing" "$program_i386" "$listing"
row "cat, 100 MB listing" cat "$listing"
