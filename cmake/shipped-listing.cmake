# SPDX-License-Identifier: MIT
# What ships reads /proc/mca/pos. A tree whose program reads another
# listing (TARVELO_POS_FILE_PATH, listing-path.cmake) builds a copy for a
# look at that listing, which on a Micro Channel machine would say that the
# listing was not found: `cmake --install` of it puts nothing in place,
# cpack makes no package of it (cpack-checks.cmake), and the README's
# floppy line takes no program from it, running this file as a script:
#   cmake -D TREE=BUILD_DIR -P cmake/shipped-listing.cmake

# Sets `out` to why `step` refuses a tree whose program reads `path`;
# empty where that is /proc/mca/pos.
function(tarvelo_shipped_listing_fault path step out)
  if(path STREQUAL "/proc/mca/pos")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(CONCAT fault "tarvelo: ${step}: the program of this tree reads ${path}, and a program that is installed, "
             "packaged or taken to the machine is to read /proc/mca/pos, the kernel's listing. Build that one "
             "in a tree of its own, as the i386 preset does in build/i386, or point this tree back at it with "
             "-D TARVELO_POS_FILE_PATH=/proc/mca/pos.")
  set(${out} "${fault}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # The README's floppy line: the tree TREE's program reads /proc/mca/pos.
  if(NOT EXISTS "${TREE}/CMakeCache.txt")
    message(FATAL_ERROR "tarvelo: \"${TREE}\" is no build tree: give one with -D TREE=BUILD_DIR.")
  endif()
  file(STRINGS "${TREE}/CMakeCache.txt" tarvelo_line REGEX "^TARVELO_POS_FILE_PATH:[A-Z]+=")
  if(NOT tarvelo_line MATCHES "^TARVELO_POS_FILE_PATH:[A-Z]+=(.*)$")
    message(FATAL_ERROR "tarvelo: ${TREE} is no build tree of tarvelo: its cache has no TARVELO_POS_FILE_PATH.")
  endif()
  tarvelo_shipped_listing_fault("${CMAKE_MATCH_1}" "the floppy gets no program from ${TREE}" tarvelo_fault)
  if(NOT tarvelo_fault STREQUAL "")
    message(FATAL_ERROR "${tarvelo_fault}")
  endif()
endif()
