# SPDX-License-Identifier: MIT
# Read by cpack before it makes each package, where it stops cpack, before
# anything is packaged, saying why and what to do:
#   - for a source package, which is git's archive of a commit, as the
#     README's "Install and package" makes it: cpack makes none, and offers
#     that line where the sources are a git clone, or else says that it is
#     made from one;
#   - for every package, where cpack would make it under a path that holds
#     *, ? or [...];
#   - for a Debian package, where it would make it under a path past ASCII
#     that it cannot name in the locale that it runs in;
#   - for a Debian package, where it would name no maintainer, who is both
#     its Maintainer field and the signer of its changelog (written in the
#     staging tree by cpack-staging.cmake), by the rule of the README's
#     "Install and package", or where a tool that its Depends needs is
#     missing.
set(tarvelo_tree "${CPACK_TARVELO_BUILD_DIR}")
include("${CPACK_TARVELO_SOURCE_DIR}/cmake/shell-quoted.cmake")

# A source package, which installs no project but the sources' directory,
# is git's archive of the last commit, as the README makes it: cpack makes
# none. Where the sources are a git clone (.git is a directory there, or a
# file in a worktree), it offers the line that makes it, which writes into
# the build tree, there wherever the line is pasted. Sources that are no
# clone, as those unpacked from that archive, have no commit to archive,
# and there git's line would fail.
if(NOT "${CPACK_INSTALLED_DIRECTORIES}" STREQUAL "" AND "${CPACK_INSTALL_CMAKE_PROJECTS}" STREQUAL "")
  set(tarvelo_name "tarvelo-${CPACK_PACKAGE_VERSION}")
  if(EXISTS "${CPACK_TARVELO_SOURCE_DIR}/.git")
    tarvelo_shell_quoted("${CPACK_TARVELO_SOURCE_DIR}" tarvelo_quoted_sources)
    tarvelo_shell_quoted("${tarvelo_tree}/${tarvelo_name}.tar.gz" tarvelo_quoted_archive)
    message(FATAL_ERROR "tarvelo: cpack makes no source package: git makes it, of what is committed (not of "
                        "edits in the work tree), with this line:\n"
                        "  git -C ${tarvelo_quoted_sources} archive --format=tar.gz --prefix=${tarvelo_name}/ "
                        "-o ${tarvelo_quoted_archive} HEAD")
  else()
    message(FATAL_ERROR "tarvelo: cpack makes no source package: the source package is made from a clone of "
                        "the project, by git, of what is committed there, and ${CPACK_TARVELO_SOURCE_DIR} is no "
                        "clone (it holds no .git). In a clone, the README's \"Install and package\" gives the "
                        "line that makes it, and cpack offers it.")
  endif()
endif()
tarvelo_shell_quoted("${tarvelo_tree}/CPackConfig.cmake" tarvelo_quoted_config)

# The cpack line that makes this package again, with the maintainer that
# cpack's environment gives a Debian package: `options` go after its
# generator, and `out` is set to it.
function(tarvelo_cpack_line options out)
  set(line "")
  if(CPACK_GENERATOR STREQUAL "DEB" AND "${CPACK_TARVELO_PACKAGE_CONTACT}" STREQUAL "")
    foreach(variable DEBFULLNAME DEBEMAIL)
      if(NOT "$ENV{${variable}}" STREQUAL "")
        tarvelo_shell_quoted("$ENV{${variable}}" quoted)
        string(APPEND line "${variable}=${quoted} ")
      endif()
    endforeach()
  endif()
  set(${out} "${line}cpack -G ${CPACK_GENERATOR} --config ${tarvelo_quoted_config}${options}" PARENT_SCOPE)
endfunction()

# cpack finds what to pack by a pattern made of the path of its work
# directory, under CPACK_PACKAGE_DIRECTORY, in which *, ? and [...] match
# other names too: a package made there may hold another directory's
# files, or none, and cpack still reports it made; a Debian package may
# never be finished.
if("${CPACK_PACKAGE_DIRECTORY}" MATCHES "[][*?]")
  tarvelo_cpack_line(" -B \"DIRECTORY\"" tarvelo_line)
  message(FATAL_ERROR "tarvelo: cpack makes no package in ${CPACK_PACKAGE_DIRECTORY}, for it finds what to "
                      "pack by a pattern made of that path, in which *, ? and [...] match other names too. Make "
                      "the package in a directory whose path holds none of them, with DIRECTORY replaced by its "
                      "path:\n  ${tarvelo_line}")
endif()
# Where the package is made, the lines that cpack offers make it too.
set(tarvelo_made_in "")
if(NOT "${CPACK_PACKAGE_DIRECTORY}" STREQUAL "${tarvelo_tree}/package")
  tarvelo_shell_quoted("${CPACK_PACKAGE_DIRECTORY}" tarvelo_quoted_directory)
  set(tarvelo_made_in " -B ${tarvelo_quoted_directory}")
endif()

if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

# A Debian package is made of its staging tree, under
# CPACK_PACKAGE_DIRECTORY, which cpack's archive writer names by whole
# paths, decoded in the character set of the locale that cpack runs in.
# Where it cannot decode that path (letters past ASCII in a locale of ASCII
# alone, as under env -i, cron or a plain su; a Latin-1 name in a UTF-8
# locale), it fails half way, in words of its own. So the same writer,
# `cmake -E tar`, is asked first to name a file there, in cpack's
# environment and under C.UTF-8; from /, for it names a file by its path
# from where it runs, as cpack names them from /. The directory, which
# cpack would make, is left there empty.
string(HEX "${CPACK_PACKAGE_DIRECTORY}" tarvelo_hex)
if(NOT tarvelo_hex MATCHES "^([0-7][0-9a-f])*$")
  set(tarvelo_probe "${CPACK_PACKAGE_DIRECTORY}/.tarvelo-name")
  file(MAKE_DIRECTORY "${CPACK_PACKAGE_DIRECTORY}")
  file(TOUCH "${tarvelo_probe}")
  set(tarvelo_name_it "${CMAKE_COMMAND}" -E tar cf /dev/null -- "${tarvelo_probe}")
  execute_process(COMMAND ${tarvelo_name_it} WORKING_DIRECTORY / RESULT_VARIABLE tarvelo_named
                  OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 ${tarvelo_name_it} WORKING_DIRECTORY /
                  RESULT_VARIABLE tarvelo_named_in_utf_8 OUTPUT_QUIET ERROR_QUIET)
  file(REMOVE "${tarvelo_probe}")
  if(NOT tarvelo_named EQUAL 0)
    tarvelo_cpack_line(" -B \"DIRECTORY\"" tarvelo_elsewhere)
    string(CONCAT tarvelo_how "make the package in a directory whose path is ASCII, with DIRECTORY replaced by its "
                  "path:\n  ${tarvelo_elsewhere}")
    if(tarvelo_named_in_utf_8 EQUAL 0)
      tarvelo_cpack_line("${tarvelo_made_in}" tarvelo_line)
      set(tarvelo_how "run it under a UTF-8 locale:\n  LC_ALL=C.UTF-8 ${tarvelo_line}\nor ${tarvelo_how}")
    endif()
    message(FATAL_ERROR "tarvelo: cpack makes no Debian package in ${CPACK_PACKAGE_DIRECTORY}, whose letters past "
                        "ASCII it cannot name under the locale that it runs in: ${tarvelo_how}")
  endif()
endif()
include("${CPACK_TARVELO_SOURCE_DIR}/cmake/debian-maintainer.cmake")

# The ways to name a maintainer, each command on a line of its own, which
# cmake leaves as it stands, with the parts to fill in in capitals: pasted
# as they stand they name nobody, and are refused.
tarvelo_shell_quoted("${tarvelo_tree}" tarvelo_quoted_tree)
set(tarvelo_cpack_line
    "  DEBFULLNAME=\"NAME\" DEBEMAIL=\"ADDRESS\" cpack -G DEB --config ${tarvelo_quoted_config}${tarvelo_made_in}")
if("${CPACK_TARVELO_PACKAGE_CONTACT}" STREQUAL "")
  set(tarvelo_by_environment "or, for cpack alone, in its environment, as Debian's own tools read it:\n"
                             "${tarvelo_cpack_line}")
else()
  set(tarvelo_by_environment "or empty TARVELO_PACKAGE_CONTACT, which comes first, and name the maintainer "
                             "in cpack's environment, as Debian's own tools read it:\n"
                             "  cmake -D TARVELO_PACKAGE_CONTACT= ${tarvelo_quoted_tree}\n${tarvelo_cpack_line}")
endif()
string(CONCAT tarvelo_how_to_name
       "Name the maintainer in one of these ways, with NAME replaced by your full name and "
       "ADDRESS by your e-mail address, then run cpack again:\n"
       "  cmake -D TARVELO_PACKAGE_CONTACT=\"NAME <ADDRESS>\" ${tarvelo_quoted_tree}\n"
       ${tarvelo_by_environment})

# A maintainer given to cpack itself (cpack -D, as CPack's own hint has it)
# would change the Maintainer field and not the changelog's signer.
foreach(tarvelo_variable CPACK_DEBIAN_PACKAGE_MAINTAINER CPACK_PACKAGE_CONTACT)
  if(NOT "${${tarvelo_variable}}" STREQUAL "")
    message(FATAL_ERROR "tarvelo: cpack -D ${tarvelo_variable}=\"${${tarvelo_variable}}\" changes the "
                        "Maintainer field alone, not the changelog's signer. ${tarvelo_how_to_name}")
  endif()
endforeach()
# The names that the rule reads, given to cpack with -D, would be read by
# nothing.
foreach(tarvelo_variable TARVELO_PACKAGE_CONTACT DEBFULLNAME DEBEMAIL)
  if(DEFINED ${tarvelo_variable})
    message(FATAL_ERROR "tarvelo: cpack -D ${tarvelo_variable}=\"${${tarvelo_variable}}\" sets nothing: cpack "
                        "reads no -D of the maintainer, but TARVELO_PACKAGE_CONTACT of the build tree, or "
                        "DEBFULLNAME and DEBEMAIL of its environment. ${tarvelo_how_to_name}")
  endif()
endforeach()

if(NOT "${CPACK_TARVELO_PACKAGE_CONTACT}" STREQUAL "")
  set(tarvelo_maintainer "${CPACK_TARVELO_PACKAGE_CONTACT}")
  set(tarvelo_from "TARVELO_PACKAGE_CONTACT of ${tarvelo_tree}")
else()
  tarvelo_maintainer_from_environment(tarvelo_maintainer tarvelo_from tarvelo_half)
  if(NOT tarvelo_half STREQUAL "")
    message(FATAL_ERROR "tarvelo: cpack's environment names half a maintainer: it has ${tarvelo_half}. "
                        "cpack makes no package with half a maintainer. ${tarvelo_how_to_name}")
  endif()
  string(APPEND tarvelo_from " of cpack's environment")
endif()
if(tarvelo_maintainer STREQUAL "")
  message(FATAL_ERROR "tarvelo: the package has no maintainer, who also signs its changelog. "
                      "${tarvelo_how_to_name}")
endif()
tarvelo_maintainer_fault("${tarvelo_maintainer}" tarvelo_fault)
if(NOT tarvelo_fault STREQUAL "")
  message(FATAL_ERROR "tarvelo: the maintainer \"${tarvelo_maintainer}\" (from ${tarvelo_from}) ${tarvelo_fault}. "
                      "${tarvelo_how_to_name}")
endif()
message(STATUS "tarvelo: the maintainer, from ${tarvelo_from}: ${tarvelo_maintainer}")
# The Maintainer field; cpack-staging.cmake signs the changelog with it.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${tarvelo_maintainer}")

# dpkg-shlibdeps writes the Depends of a program that uses shared libraries,
# and file finds the programs for it; without them a package would quietly
# depend on nothing. A missing one is told in the words that the project's
# checks use for a missing tool.
if(CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
  foreach(tarvelo_need "file:file" "dpkg-shlibdeps:dpkg-dev")
    string(REPLACE ":" ";" tarvelo_need "${tarvelo_need}")
    list(GET tarvelo_need 0 tarvelo_tool)
    list(GET tarvelo_need 1 tarvelo_package)
    find_program(tarvelo_found_${tarvelo_tool} ${tarvelo_tool})
    if(NOT tarvelo_found_${tarvelo_tool})
      message(FATAL_ERROR "tarvelo: the package's Depends needs ${tarvelo_tool}: cpack: ${tarvelo_tool} is missing; "
                          "the Debian package ${tarvelo_package} brings it:\n  apt-get install -y ${tarvelo_package}")
    endif()
  endforeach()
endif()
