# SPDX-License-Identifier: MIT
# The listing that the program reads, TARVELO_POS_FILE_PATH, taken as the
# user gave it and built into the program whole: a path from / as it
# stands; a ~ or ~/ at its start as the home of this configure step, even
# where the shell left it unexpanded in quotes; any other path from the
# directory where cmake runs. The cache keeps the whole path, so that cmake
# run again from the build tree, as the build does, finds it unchanged.
#
# The path reaches the program's source as a compile definition, which
# cmake, make and the compiler each read: some characters would not reach
# it as they stand, and stop the build or point the program at another
# file. A path that holds one is refused here.

set(tarvelo_listing_help
    "The POS register listing that the program reads: from /, from ~ (this step's home), or from where cmake runs")
set(TARVELO_POS_FILE_PATH "/proc/mca/pos" CACHE STRING "${tarvelo_listing_help}")
set(tarvelo_given "${TARVELO_POS_FILE_PATH}")

if(tarvelo_given MATCHES "^~([^/]*)(.*)$")
  set(tarvelo_user "${CMAKE_MATCH_1}")
  set(tarvelo_path "$ENV{HOME}${CMAKE_MATCH_2}")
  if(NOT tarvelo_user STREQUAL "")
    message(FATAL_ERROR "TARVELO_POS_FILE_PATH is \"${tarvelo_given}\": ~${tarvelo_user} would be the home of the "
                        "user ${tarvelo_user}, which cmake does not look up. Give the path from /.")
  endif()
  if("$ENV{HOME}" STREQUAL "")
    message(FATAL_ERROR "TARVELO_POS_FILE_PATH is \"${tarvelo_given}\": its ~ stands for the home directory, "
                        "but HOME is not set. Give the path from /.")
  endif()
elseif(IS_ABSOLUTE "${tarvelo_given}")
  set(tarvelo_path "${tarvelo_given}")
else()
  # cmake's own directory, in which the child that it starts begins.
  execute_process(COMMAND pwd OUTPUT_VARIABLE tarvelo_directory OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  set(tarvelo_path "${tarvelo_directory}/${tarvelo_given}")
endif()

# Stops the configure step where the path holds what `pattern` matches,
# which it names as `what`.
function(tarvelo_refuse_in_path pattern what)
  if(tarvelo_path MATCHES "${pattern}")
    set(path "\"${tarvelo_given}\"")
    if(NOT tarvelo_path STREQUAL tarvelo_given)
      string(APPEND path ", the path \"${tarvelo_path}\",")
    endif()
    message(FATAL_ERROR "TARVELO_POS_FILE_PATH is ${path} which holds ${what}: the program's source cannot "
                        "carry it. Give the listing a path without it.")
  endif()
endfunction()
tarvelo_refuse_in_path("\"" "a double quote, which would end the program's string")
tarvelo_refuse_in_path("\\\\" "a backslash, which the compiler would take as an escape")
tarvelo_refuse_in_path(";" "a semicolon, which cmake would take as the end of a definition")
tarvelo_refuse_in_path("#" "a #, which make would take as the start of a comment")
tarvelo_refuse_in_path("\\$\\(" "a $(, which make would expand")
tarvelo_refuse_in_path("[\n\r]" "a line break")

if(NOT tarvelo_path STREQUAL tarvelo_given)
  set(TARVELO_POS_FILE_PATH "${tarvelo_path}" CACHE STRING "${tarvelo_listing_help}" FORCE)
  message(STATUS "tarvelo: the program reads ${tarvelo_path}")
endif()
