# SPDX-License-Identifier: MIT
# The listing that the program reads, TARVELO_POS_FILE_PATH, taken as the
# user gave it and built into the program whole: a path from / as it
# stands; a ~ or ~/ at its start as the home of this configure step, even
# where the shell left it unexpanded in quotes; any other path from the
# directory where cmake runs. The cache keeps the whole path, so that cmake
# run again from the build tree, as the build does, finds it unchanged.
# Every path but /proc/mca/pos is named when it is taken, with a warning
# where there is no file there yet.
#
# The path reaches the program's source as a compile definition, which
# cmake, make and the compiler each read: some characters would not reach
# it as they stand, and stop the build or point the program at another
# file. A path that holds one is refused here, and so are an empty one and
# a directory.
# A refused path is never kept: the cache goes back to the last path that
# the tree took, so that a later run, or the build, takes that one and not
# the refused value, cmake's own truncation of it at a line break, or a
# relative path read from another directory. A tree that took none yet is
# left empty, which the next run refuses again.
#
# A tree whose program reads another listing than /proc/mca/pos is for a
# look at that listing: the install, cpack and the README's floppy line
# refuse it (shipped-listing.cmake).

set(tarvelo_listing_help
    "The POS register listing that the program reads: from /, from ~ (this step's home), or from where cmake runs")
set(TARVELO_POS_FILE_PATH "/proc/mca/pos" CACHE STRING "${tarvelo_listing_help}")
set(tarvelo_given "${TARVELO_POS_FILE_PATH}")

# Stops the configure step: TARVELO_POS_FILE_PATH is `why`, one argument,
# which a path with a semicolon would split were it several. The cache goes
# back to the last path taken first, and the message says so.
function(tarvelo_refuse_listing why)
  if(DEFINED TARVELO_POS_FILE_PATH_TAKEN)
    string(CONCAT kept "The tree keeps \"${TARVELO_POS_FILE_PATH_TAKEN}\", the last path that it took, and "
           "builds a program that reads it.")
  else()
    set(kept "The tree has taken no path yet, and takes none until it is given one.")
  endif()
  set(TARVELO_POS_FILE_PATH "${TARVELO_POS_FILE_PATH_TAKEN}" CACHE STRING "${tarvelo_listing_help}" FORCE)
  message(FATAL_ERROR "TARVELO_POS_FILE_PATH is ${why} ${kept}")
endfunction()

if(tarvelo_given STREQUAL "")
  tarvelo_refuse_listing("empty: give the path of the listing that the program is to read.")
elseif(tarvelo_given MATCHES "^~([^/]*)(.*)$")
  set(tarvelo_user "${CMAKE_MATCH_1}")
  set(tarvelo_path "$ENV{HOME}${CMAKE_MATCH_2}")
  if(NOT tarvelo_user STREQUAL "")
    string(CONCAT why "\"${tarvelo_given}\": ~${tarvelo_user} would be the home of the user ${tarvelo_user}, "
           "which cmake does not look up. Give the path from /.")
    tarvelo_refuse_listing("${why}")
  endif()
  if("$ENV{HOME}" STREQUAL "")
    string(CONCAT why "\"${tarvelo_given}\": its ~ stands for the home directory, but HOME is not set. "
           "Give the path from /.")
    tarvelo_refuse_listing("${why}")
  endif()
elseif(IS_ABSOLUTE "${tarvelo_given}")
  set(tarvelo_path "${tarvelo_given}")
else()
  # cmake's own directory, in which the child that it starts begins.
  execute_process(COMMAND pwd OUTPUT_VARIABLE tarvelo_directory OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  set(tarvelo_path "${tarvelo_directory}/${tarvelo_given}")
endif()

# The path as given, and as taken where that differs, for a refusal.
set(tarvelo_named "\"${tarvelo_given}\"")
if(NOT tarvelo_path STREQUAL tarvelo_given)
  string(APPEND tarvelo_named ", the path \"${tarvelo_path}\",")
endif()

# Stops the configure step where the path holds what `pattern` matches,
# which it names as `what`.
function(tarvelo_refuse_in_path pattern what)
  if(tarvelo_path MATCHES "${pattern}")
    string(CONCAT why "${tarvelo_named} which holds ${what}: the program's source cannot carry it. "
           "Give the listing a path without it.")
    tarvelo_refuse_listing("${why}")
  endif()
endfunction()
tarvelo_refuse_in_path("\"" "a double quote, which would end the program's string")
tarvelo_refuse_in_path("\\\\" "a backslash, which the compiler would take as an escape")
tarvelo_refuse_in_path(";" "a semicolon, which cmake would take as the end of a definition")
tarvelo_refuse_in_path("#" "a #, which make would take as the start of a comment")
tarvelo_refuse_in_path("\\$\\(" "a $(, which make would expand")
tarvelo_refuse_in_path("\\$<" "a $<, which cmake would take as the start of a generator expression")
tarvelo_refuse_in_path("[\n\r]" "a line break")
# The program opens the listing as a file, which a directory is not.
if(IS_DIRECTORY "${tarvelo_path}")
  tarvelo_refuse_listing("${tarvelo_named} which is a directory: give the path of the listing file itself.")
endif()

set(TARVELO_POS_FILE_PATH "${tarvelo_path}" CACHE STRING "${tarvelo_listing_help}" FORCE)
set(TARVELO_POS_FILE_PATH_TAKEN "${tarvelo_path}" CACHE INTERNAL "The last listing's path that the tree took")
if(NOT tarvelo_path STREQUAL "/proc/mca/pos")
  message(STATUS "tarvelo: the program reads ${tarvelo_path}")
  if(NOT EXISTS "${tarvelo_path}")
    message(WARNING "tarvelo: the program reads ${tarvelo_path}, where there is no file yet: put the listing "
                    "there before running the program.")
  endif()
endif()
