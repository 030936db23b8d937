# SPDX-License-Identifier: MIT
# A source package holds the files that git tracks in the sources, as they
# stand in the work tree, and nothing else: git's list is the one list of
# what goes in, and .gitignore, which keeps build trees, packages and the
# like out of it, is the one list of what stays out. cpack reads this file
# twice for each package it makes of the sources:
#   - included by cpack-checks.cmake, before anything is packaged, where
#     tarvelo_source_files asks git for the list, and stops cpack, saying
#     why, where the sources cannot be packaged whole;
#   - as the package's install script, which copies the files on the list
#     into cpack's staging tree, in place of cpack's own search of the
#     sources, whose list of names to leave out takes, for one, every file
#     under a directory whose name holds ".#".
# The package made is then read back against the list
# (package-read-back.cmake).
include("${CMAKE_CURRENT_LIST_DIR}/shell-quoted.cmake")

# Stops cpack: no source package is made, for the reason that the
# arguments, joined, give. Each is taken whole, for a path may hold a ;.
function(tarvelo_refuse_source_package)
  set(why "")
  math(EXPR last "${ARGC} - 1")
  foreach(index RANGE ${last})
    string(APPEND why "${ARGV${index}}")
  endforeach()
  message(FATAL_ERROR "tarvelo: cpack makes no source package: ${why}")
endfunction()

# Sets `out` to the files that git tracks in `sources`, each by its path
# there; stops cpack where the sources cannot be packaged whole.
function(tarvelo_source_files sources out)
  find_program(tarvelo_git git)
  if(NOT tarvelo_git)
    tarvelo_refuse_source_package("it is made of the files that git tracks: cpack: git is missing; the Debian "
                                  "package git brings it:\n  apt-get install -y git")
  endif()
  execute_process(COMMAND "${tarvelo_git}" rev-parse --show-toplevel WORKING_DIRECTORY "${sources}"
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_VARIABLE said)
  get_filename_component(real_sources "${sources}" REALPATH)
  if(NOT status EQUAL 0)
    string(STRIP "${said}" said)
    tarvelo_refuse_source_package("it holds the files that git tracks in the sources, and ${sources} is no git "
                                  "checkout: git says \"${said}\"")
  elseif(NOT top STREQUAL real_sources)
    tarvelo_refuse_source_package("it holds the files that git tracks in the sources, and ${sources} is no git "
                                  "checkout of its own, but lies in the one at ${top}.")
  endif()
  execute_process(COMMAND "${tarvelo_git}" -c core.quotepath=on ls-files WORKING_DIRECTORY "${sources}"
                  OUTPUT_VARIABLE listed RESULT_VARIABLE status ERROR_VARIABLE said)
  if(NOT status EQUAL 0)
    string(STRIP "${said}" said)
    tarvelo_refuse_source_package("git ls-files failed in ${sources}, saying \"${said}\"")
  endif()
  # git quotes a name that holds a double quote, a backslash, a control
  # character or a byte past ASCII, which cpack's archives may not carry as
  # it stands; cmake takes ; as the end of an item of a list, and [ and ]
  # as brackets around items that hold one.
  tarvelo_shell_quoted("${sources}" quoted_sources)
  if(listed MATCHES "(^|\n)(\"[^\n]*)")
    tarvelo_refuse_source_package("git tracks ${CMAKE_MATCH_2} in ${sources}, as git quotes the name: it "
                                  "holds a double quote, a backslash, a control character or a byte past "
                                  "ASCII, which a package cannot carry as it stands. Rename the file.")
  elseif(listed MATCHES "(^|\n)([^\n]*[][;][^\n]*)")
    tarvelo_shell_quoted("${CMAKE_MATCH_2}" quoted)
    tarvelo_refuse_source_package("git tracks ${CMAKE_MATCH_2} in ${sources}, a name that cmake cannot carry "
                                  "as it stands: rename the file, or take it out of git:\n"
                                  "  git -C ${quoted_sources} rm --cached -- ${quoted}")
  endif()
  string(REGEX REPLACE "\n$" "" listed "${listed}")
  string(REPLACE "\n" ";" files "${listed}")
  foreach(file IN LISTS files)
    if(IS_DIRECTORY "${sources}/${file}" AND NOT IS_SYMLINK "${sources}/${file}")
      tarvelo_refuse_source_package("git tracks ${file} in ${sources} as a submodule, another checkout, which "
                                    "a source package of these sources does not hold.")
    elseif(NOT EXISTS "${sources}/${file}" AND NOT IS_SYMLINK "${sources}/${file}")
      tarvelo_shell_quoted("${file}" quoted)
      tarvelo_refuse_source_package("git tracks ${file}, which is gone from the work tree in ${sources}: put it "
                                    "back, or take it out of git, with one of these:\n"
                                    "  git -C ${quoted_sources} checkout -- ${quoted}\n"
                                    "  git -C ${quoted_sources} rm --cached -- ${quoted}")
    endif()
  endforeach()
  if(files STREQUAL "")
    tarvelo_refuse_source_package("git tracks no file in ${sources}.")
  endif()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

if(DEFINED CPACK_TARVELO_SOURCE_FILES)
  # The install script: the files on the list, into cpack's staging tree,
  # which is the prefix, or DESTDIR with the prefix under it where cpack is
  # told to set DESTDIR.
  set(staging "${CMAKE_INSTALL_PREFIX}")
  if(CPACK_SET_DESTDIR)
    set(staging "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  endif()
  foreach(file IN LISTS CPACK_TARVELO_SOURCE_FILES)
    get_filename_component(directory "${file}" DIRECTORY)
    file(COPY "${CPACK_TARVELO_SOURCE_DIR}/${file}" DESTINATION "${staging}/${directory}")
  endforeach()
endif()
