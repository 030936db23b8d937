# SPDX-License-Identifier: MIT
# A source package holds the files that git tracks in the sources, as they
# stand in the work tree, and nothing else: git's list is the one list of
# what goes in, and .gitignore, which keeps build trees, packages and the
# like out of it, is the one list of what stays out. cpack reads this file
# three times for each package it makes of the sources:
#   - included by cpack-checks.cmake, before anything is packaged, where
#     tarvelo_source_files asks git for the list, and stops cpack, saying
#     why, where the sources cannot be packaged whole;
#   - as the package's install script, which copies the files on the list
#     into cpack's staging tree, in place of cpack's own search of the
#     sources, whose list of names to leave out takes, for one, every file
#     under a directory whose name holds ".#";
#   - after the package is made, where the package is read back, and must
#     hold the files on the list, byte for byte, and nothing else: cpack
#     finds what to pack by a pattern made of the staging tree's path, in
#     which *, ? and [...] match other names too. A package that holds
#     anything else is removed before cpack would put it in place, so that
#     cpack reports no package, and this says why.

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
  execute_process(COMMAND "${tarvelo_git}" -c core.quotepath=off ls-files WORKING_DIRECTORY "${sources}"
                  OUTPUT_VARIABLE listed RESULT_VARIABLE status ERROR_VARIABLE said)
  if(NOT status EQUAL 0)
    string(STRIP "${said}" said)
    tarvelo_refuse_source_package("git ls-files failed in ${sources}, saying \"${said}\"")
  endif()
  # git quotes a name that holds a double quote, a backslash or a control
  # character; cmake takes ; as the end of an item of a list, and [ and ]
  # as brackets around items that hold one.
  tarvelo_shell_quoted("${sources}" quoted_sources)
  if(listed MATCHES "(^|\n)(\"[^\n]*)")
    tarvelo_refuse_source_package("git tracks ${CMAKE_MATCH_2} in ${sources}, a name that cmake cannot carry "
                                  "as it stands, and git quotes: rename the file.")
  elseif(listed MATCHES "(^|\n)([^\n]*[][;][^\n]*)")
    tarvelo_shell_quoted("${CMAKE_MATCH_2}" quoted)
    tarvelo_refuse_source_package("git tracks ${CMAKE_MATCH_2} in ${sources}, a name that cmake cannot carry "
                                  "as it stands: rename the file, or take it out of git:\n"
                                  "  git -C ${quoted_sources} rm --cached -- ${quoted}")
  endif()
  string(REGEX REPLACE "\n$" "" listed "${listed}")
  string(REPLACE "\n" ";" files "${listed}")
  foreach(file IN LISTS files)
    if(NOT EXISTS "${sources}/${file}" AND NOT IS_SYMLINK "${sources}/${file}")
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

if(DEFINED CPACK_PACKAGE_FILES)
  # After the package is made: what it holds, read back.
  foreach(package IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(name "${package}" NAME)
    set(unpacked "${CPACK_TEMPORARY_DIRECTORY}.unpacked")
    file(REMOVE_RECURSE "${unpacked}")
    file(MAKE_DIRECTORY "${unpacked}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${package}" OUTPUT_VARIABLE listed RESULT_VARIABLE status)
    if(status EQUAL 0)
      execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${package}" WORKING_DIRECTORY "${unpacked}"
                      RESULT_VARIABLE status)
    endif()
    set(fault "")
    if(NOT status EQUAL 0)
      set(fault "cannot be read back by cmake -E tar; ")
    else()
      set(wanted "")
      foreach(file IN LISTS CPACK_TARVELO_SOURCE_FILES)
        list(APPEND wanted "${CPACK_PACKAGE_FILE_NAME}/${file}")
      endforeach()
      # Directories aside, each name on a line.
      string(REGEX REPLACE "[^\n]*/\n" "" listed "${listed}")
      string(REGEX REPLACE "\n$" "" listed "${listed}")
      string(REPLACE "\n" ";" held "${listed}")
      set(extra "${held}")
      list(REMOVE_ITEM extra ${wanted})
      set(lacking "${wanted}")
      if(NOT held STREQUAL "")
        list(REMOVE_ITEM lacking ${held})
      endif()
      list(LENGTH extra extra_count)
      list(LENGTH lacking lacking_count)
      if(extra_count GREATER 0)
        list(GET extra 0 first)
        string(APPEND fault "holds ${extra_count} files that git does not track in the sources, as ${first}; ")
      endif()
      if(lacking_count GREATER 0)
        list(GET lacking 0 first)
        string(APPEND fault "lacks ${lacking_count} of the files that git tracks, as ${first}; ")
      endif()
      if(fault STREQUAL "")
        foreach(file IN LISTS CPACK_TARVELO_SOURCE_FILES)
          file(SHA256 "${CPACK_TARVELO_SOURCE_DIR}/${file}" source_digest)
          file(SHA256 "${unpacked}/${CPACK_PACKAGE_FILE_NAME}/${file}" held_digest)
          if(NOT source_digest STREQUAL held_digest)
            set(fault "holds a ${file} that is not the one in the sources; ")
            break()
          endif()
        endforeach()
      endif()
    endif()
    file(REMOVE_RECURSE "${unpacked}")
    if(NOT fault STREQUAL "")
      file(REMOVE ${CPACK_PACKAGE_FILES})
      string(REGEX REPLACE "; $" "" fault "${fault}")
      set(why "${name}, made in ${CPACK_TEMPORARY_DIRECTORY}, ${fault}.")
      if(CPACK_TEMPORARY_DIRECTORY MATCHES "[][*?]")
        tarvelo_shell_quoted("${CPACK_TARVELO_BUILD_DIR}/CPackSourceConfig.cmake" quoted)
        string(APPEND why " cpack finds what to pack by a pattern made of that path, in which *, ? and [...] "
               "match other names too: make the package in a directory whose path holds none of them, with "
               "DIRECTORY replaced by its path:\n  cpack --config ${quoted} -B DIRECTORY")
      endif()
      tarvelo_refuse_source_package("${why}")
    endif()
  endforeach()
elseif(DEFINED CPACK_TARVELO_SOURCE_FILES)
  # The install script: the files on the list, into cpack's staging tree.
  foreach(file IN LISTS CPACK_TARVELO_SOURCE_FILES)
    get_filename_component(directory "${file}" DIRECTORY)
    file(COPY "${CPACK_TARVELO_SOURCE_DIR}/${file}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${directory}")
  endforeach()
endif()
