# SPDX-License-Identifier: MIT
"""The source archive against the commit it was made of, for
check-source-archive, which runs it as
  python3 source_archive.py ARCHIVE TOP CHECKOUT
ARCHIVE is a tar archive compressed with gzip, as git archive writes it of
the HEAD of the git checkout CHECKOUT under TOP/ (--prefix=TOP/). It must
hold every name under TOP/, and there exactly the names of that commit,
each once: its files and symbolic links, each with the commit's bytes (a
link's are its target), and its directories, TOP/ among them, of which git
archive writes entries of their own (a submodule's among them, as an empty
directory). The pax global header in which git names the commit is no
member, and the files' modes are not compared. Names are compared as the
bytes that they are, as git ls-tree -z and tar's headers give them, so that
spaces, quotes and bytes that are no UTF-8 compare right.

Where the archive holds that, it prints how many files and directories of
the commit it holds, and exits with 0; else it says on standard error what
differs, naming every name or the first few and how many more, and exits
with 1. The check puts its own name before those words."""
import collections
import sys
import tarfile
import zlib

import checks

# Names listed in a finding before the rest is only counted.
LISTED = 5


def git(checkout, arguments, given=b""):
    """The output of git, run in `checkout` with `arguments`."""
    return checks.ran("git", "git", ["-C", checkout, *arguments], input=given, text=False).stdout


def in_commit(checkout):
    """Each name of the checkout's HEAD, a directory's with a / after it,
    and what it holds: a file's or a link's object id, None for a directory."""
    names = {}
    for entry in git(checkout, ["ls-tree", "-r", "-t", "-z", "--full-tree", "HEAD"]).split(b"\0"):
        if not entry:
            continue
        about, name = entry.split(b"\t", 1)
        mode, kind, object_id = about.split(b" ")
        if kind == b"blob":
            names[name] = (b"link" if mode == b"120000" else b"file", object_id)
        else:
            # A tree, or a submodule's commit.
            names[name + b"/"] = (b"directory", None)
    return names


def blobs(checkout, object_ids):
    """The bytes of each object, as git cat-file --batch gives them: a
    line "ID TYPE SIZE", the bytes, and a newline, for each."""
    told = git(checkout, ["cat-file", "--batch"], b"".join(object_id + b"\n" for object_id in object_ids))
    found = {}
    at = 0
    for object_id in object_ids:
        line_end = told.index(b"\n", at)
        size = int(told[at:line_end].split(b" ")[2])
        found[object_id] = told[line_end + 1:line_end + 1 + size]
        at = line_end + 1 + size + 1
    return found


def in_archive(path):
    """Each member of the archive, in its order: its name, a directory's
    with a / after it, and its kind and bytes (a link's target)."""
    members = []
    try:
        with tarfile.open(path, "r:gz", encoding="utf-8", errors="surrogateescape") as archive:
            for member in archive:
                name = member.name.encode("utf-8", "surrogateescape")
                if member.isdir():
                    members.append((name + b"/", (b"directory", None)))
                elif member.issym():
                    members.append((name, (b"link", member.linkname.encode("utf-8", "surrogateescape"))))
                elif member.isreg():
                    members.append((name, (b"file", archive.extractfile(member).read())))
                else:
                    members.append((name, (b"member of tar type " + member.type, None)))
    except (OSError, EOFError, tarfile.TarError, zlib.error) as error:
        sys.exit(f"the archive cannot be read as a tar archive compressed with gzip: {error}")
    return members


def listed(names, shown):
    """The names, sorted as bytes, as words: every one, or the first few
    and how many more. A name that cannot be printed as it is (a newline
    in it, say) is shown as Python writes a string."""
    words = []
    for name in sorted(names)[:LISTED]:
        text = shown(name).decode("utf-8", "backslashreplace")
        words.append(text if text.isprintable() else repr(text))
    if len(names) > LISTED:
        return f"{', '.join(words)} and {len(names) - LISTED} more"
    return words[0] if len(words) == 1 else f"{', '.join(words[:-1])} and {words[-1]}"


def main():
    path, top, checkout = checks.usage("ARCHIVE TOP CHECKOUT")
    top = top.encode("utf-8", "surrogateescape") + b"/"
    members = in_archive(path)

    outside = [name for name, _ in members if not name.startswith(top)]
    if outside:
        sys.exit(f"the archive holds {listed(outside, lambda name: name)}, "
                 f"which {'is' if len(outside) == 1 else 'are'} not under {top.decode(errors='replace')}")

    # Names as the commit has them; TOP/ itself as it stands.
    def shown(name):
        return name[len(top):] or top

    commit = {top + name: held for name, held in in_commit(checkout).items()}
    commit[top] = (b"directory", None)
    contents = blobs(checkout, [object_id for kind, object_id in commit.values() if object_id is not None])
    commit = {name: (kind, None if object_id is None else contents[object_id])
              for name, (kind, object_id) in commit.items()}
    counted = collections.Counter(name for name, _ in members)
    archive = dict(members)

    findings = []
    more_than_once = [name for name, count in counted.items() if count > 1]
    if more_than_once:
        findings.append(f"the archive holds {listed(more_than_once, shown)} more than once")
    lacking = [name for name in commit if name not in archive]
    if lacking:
        findings.append(f"the archive lacks {listed(lacking, shown)}, which the commit holds")
    stray = [name for name in archive if name not in commit]
    if stray:
        findings.append(f"the archive holds {listed(stray, shown)}, which the commit does not")
    differing = [name for name, held in archive.items() if name in commit and commit[name] != held]
    if differing:
        findings.append(f"the archive's {listed(differing, shown)} "
                        f"{'differs' if len(differing) == 1 else 'differ'} from the commit's")
    if findings:
        sys.exit("; ".join(findings))
    directories = sum(1 for kind, _ in commit.values() if kind == b"directory") - 1
    print(f"{len(commit) - directories - 1} files and {directories} directories")


main()
