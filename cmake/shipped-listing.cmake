# SPDX-License-Identifier: MIT
# What ships reads /proc/mca/pos. A tree whose program reads another
# listing (TARVELO_POS_FILE_PATH, listing-path.cmake) builds a copy for a
# look at that listing, which on a Micro Channel machine would say that the
# listing was not found.
#
# What ships is judged by the program that the tree built, not by the
# cache, which may name another listing since: each build of the program
# writes, beside it in tarvelo-reads.txt, the listing that it was built to
# read, and removes the record before it links, so that a build that fails
# between the two leaves none. The install puts nothing in place from a
# tree whose program reads another listing, or that has no such record;
# cpack runs the same install once it has built the tree, and so makes no
# package of it, whatever the generator (cpack-checks.cmake names cpack in
# the words); and the README's floppy line takes no program from it,
# running this file as a script:
#   cmake -D TREE=BUILD_DIR -P cmake/shipped-listing.cmake
# A source package runs no install, and holds no build tree
# (cpack-checks.cmake).

# The record's name, beside the program.
set(TARVELO_READS_RECORD "tarvelo-reads.txt")

# Stops `step`, saying why, unless the program `program` of the build tree
# `tree` reads /proc/mca/pos, as its build recorded it. The listing that
# the tree's cache names now is named too where it is another.
function(tarvelo_refuse_what_does_not_ship tree program step)
  file(STRINGS "${tree}/CMakeCache.txt" line REGEX "^TARVELO_POS_FILE_PATH:[A-Z]+=")
  if(NOT line MATCHES "^TARVELO_POS_FILE_PATH:[A-Z]+=(.*)$")
    message(FATAL_ERROR "tarvelo: ${tree} is no build tree of tarvelo: its cache has no TARVELO_POS_FILE_PATH.")
  endif()
  set(cached "${CMAKE_MATCH_1}")
  # The tree's path as the shell takes it whole, for the commands to paste.
  string(REPLACE "'" "'\\''" quoted "${tree}")
  set(quoted "'${quoted}'")
  get_filename_component(record "${program}" DIRECTORY)
  string(APPEND record "/${TARVELO_READS_RECORD}")
  if(NOT EXISTS "${program}")
    message(FATAL_ERROR "tarvelo: ${step}: ${quoted} has built no program yet: build it first "
                        "(cmake --build ${quoted}).")
  elseif(NOT EXISTS "${record}")
    message(FATAL_ERROR "tarvelo: ${step}: the program of ${quoted} has no record of the listing that it "
                        "reads, which its build writes beside it: build it anew "
                        "(cmake --build ${quoted} --clean-first).")
  endif()
  file(READ "${record}" built)
  if(built STREQUAL "/proc/mca/pos")
    return()
  endif()
  string(CONCAT fault "tarvelo: ${step}: the program built in ${quoted} reads ${built}, and a program that is "
         "installed, packaged or taken to the machine is to read /proc/mca/pos, the kernel's listing.")
  if(cached STREQUAL "/proc/mca/pos")
    string(APPEND fault " The tree is set to read /proc/mca/pos now (TARVELO_POS_FILE_PATH), but has not built "
           "that program yet: build it again (cmake --build ${quoted}).")
  else()
    if(NOT cached STREQUAL built)
      string(APPEND fault " The tree is set to read ${cached} now (TARVELO_POS_FILE_PATH).")
    endif()
    string(APPEND fault " Build one that reads /proc/mca/pos in a tree of its own, as the i386 preset does in "
           "build/i386, or set this tree to read /proc/mca/pos and build it again: "
           "cmake -D TARVELO_POS_FILE_PATH=/proc/mca/pos ${quoted} && cmake --build ${quoted}")
  endif()
  message(FATAL_ERROR "${fault}")
endfunction()

# In the project, once the program `target` is defined: its build records
# what it reads, copied from what this configure step took, and the install
# refuses, before it puts anything in place, a tree whose program reads
# another listing. What was taken is written when the build system is
# generated, with the flags that the program is compiled with, so that a
# configure step that fails before then leaves the two as they were.
function(tarvelo_ship_only_the_kernels_listing target)
  set(taken "${CMAKE_BINARY_DIR}/CMakeFiles/tarvelo-reads.taken")
  set(record "$<TARGET_FILE_DIR:${target}>/${TARVELO_READS_RECORD}")
  file(GENERATE OUTPUT "${taken}" CONTENT "${TARVELO_POS_FILE_PATH}")
  add_custom_command(TARGET ${target} PRE_LINK COMMAND "${CMAKE_COMMAND}" -E rm -f "${record}" VERBATIM)
  add_custom_command(TARGET ${target} POST_BUILD COMMAND "${CMAKE_COMMAND}" -E copy "${taken}" "${record}"
                     VERBATIM)
  install(CODE "include([==[${CMAKE_CURRENT_FUNCTION_LIST_FILE}]==])
set(tarvelo_step \"the install puts nothing in place\")
if(DEFINED ENV{TARVELO_SHIPPING_STEP})
  set(tarvelo_step \"\$ENV{TARVELO_SHIPPING_STEP}\")
endif()
tarvelo_refuse_what_does_not_ship([==[${CMAKE_BINARY_DIR}]==] [==[$<TARGET_FILE:${target}>]==]
                                  \"\${tarvelo_step}\")")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # The README's floppy line, which takes TREE/tarvelo: the program that
  # the tree built there reads /proc/mca/pos.
  if(NOT EXISTS "${TREE}/CMakeCache.txt")
    message(FATAL_ERROR "tarvelo: \"${TREE}\" is no build tree: give one with -D TREE=BUILD_DIR.")
  endif()
  tarvelo_refuse_what_does_not_ship("${TREE}" "${TREE}/tarvelo" "the floppy gets no program from ${TREE}")
endif()
