# SPDX-License-Identifier: MIT
# A look at a listing saved on a Micro Channel machine. Where
# TARVELO_SAVED_LISTING names one, the build makes tarvelo-saved-listing
# beside tarvelo: the same probe, reading that file in place of
# /proc/mca/pos. It is for the building machine, and nothing installs,
# packages or copies it: they take tarvelo, which the build gives no path.
#
# The path is taken as the user gave it and built into the program whole:
# a path from / as it stands; a ~ or ~/ at its start as the home of this
# configure step, even where the shell left it unexpanded in quotes; any
# other path from the directory where cmake runs. The cache keeps the whole
# path, so that cmake run again from the build tree, as the build does,
# finds it unchanged. The path is named when it is taken, with a warning
# where there is no file there yet. Empty, the default, names no listing.
#
# The path reaches the program's source as a compile definition, which
# cmake, the build tool and the compiler each read: some characters would
# not reach it as they stand, and stop the build or point the program at
# another file. A path that holds one is refused here, and so is a
# directory. A refused path is never kept: the cache goes back to the last
# path that the tree took, or to none, so that a later run, or the build,
# takes that one and not the refused value, cmake's own truncation of it at
# a line break, or a relative path read from another directory.

# A tree configured when the program's own listing was a setting keeps
# that setting in its cache, where it now stands for nothing: it is said so
# once, and the entry goes.
if(DEFINED TARVELO_POS_FILE_PATH)
  message(WARNING "tarvelo: TARVELO_POS_FILE_PATH, \"${TARVELO_POS_FILE_PATH}\", is read no more, and goes from "
                  "the cache: tarvelo reads /proc/mca/pos in every build. Name a saved listing for "
                  "tarvelo-saved-listing to read with TARVELO_SAVED_LISTING.")
  unset(TARVELO_POS_FILE_PATH CACHE)
  unset(TARVELO_POS_FILE_PATH_TAKEN CACHE)
endif()

set(tarvelo_listing_help
    "A listing saved off a Micro Channel machine, for tarvelo-saved-listing to read: from /, from ~ (this step's home), or from where cmake runs; empty: none")
set(TARVELO_SAVED_LISTING "" CACHE STRING "${tarvelo_listing_help}")
set(tarvelo_given "${TARVELO_SAVED_LISTING}")

# Stops the configure step: TARVELO_SAVED_LISTING is `why`, one argument,
# which a path with a semicolon would split were it several. The cache goes
# back to the last path taken first, and the message says so.
function(tarvelo_refuse_listing why)
  if(NOT "${TARVELO_SAVED_LISTING_TAKEN}" STREQUAL "")
    string(CONCAT kept "The tree keeps \"${TARVELO_SAVED_LISTING_TAKEN}\", the last path that it took, and "
           "builds tarvelo-saved-listing to read it.")
  else()
    set(kept "The tree keeps no saved listing, and builds no tarvelo-saved-listing.")
  endif()
  set(TARVELO_SAVED_LISTING "${TARVELO_SAVED_LISTING_TAKEN}" CACHE STRING "${tarvelo_listing_help}" FORCE)
  message(FATAL_ERROR "TARVELO_SAVED_LISTING is ${why} ${kept}")
endfunction()

if(tarvelo_given STREQUAL "")
  set(TARVELO_SAVED_LISTING_TAKEN "" CACHE INTERNAL "The last saved listing's path that the tree took")
  return()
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

set(TARVELO_SAVED_LISTING "${tarvelo_path}" CACHE STRING "${tarvelo_listing_help}" FORCE)
set(TARVELO_SAVED_LISTING_TAKEN "${tarvelo_path}" CACHE INTERNAL "The last saved listing's path that the tree took")
message(STATUS "tarvelo: tarvelo-saved-listing reads ${tarvelo_path}")
if(NOT EXISTS "${tarvelo_path}")
  message(WARNING "tarvelo: tarvelo-saved-listing reads ${tarvelo_path}, where there is no file yet: put the "
                  "listing there before running it.")
endif()
