# SPDX-License-Identifier: MIT
# The project's CHANGELOG in the form of a Debian changelog, the form a
# package's changelog.gz takes: each entry "tarvelo VERSION, YYYY-MM-DD" and
# the lines under it become a stanza, signed by SIGNER on that date. Made by
# cpack, for the package alone, once its maintainer is known.

# Sets `out` to the Debian form of the CHANGELOG file `changelog`.
function(tarvelo_debian_changelog changelog signer out)
  file(STRINGS "${changelog}" lines)
  set(days Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)

  set(text "")
  set(trailer "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^tarvelo ([^,]+), ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
      set(version "${CMAKE_MATCH_1}")
      set(year "${CMAKE_MATCH_2}")
      math(EXPR month "1${CMAKE_MATCH_3} - 100")
      math(EXPR day "1${CMAKE_MATCH_4} - 100")
      # The day of the week, by Sakamoto's method.
      math(EXPR index "${month} - 1")
      list(GET offsets ${index} offset)
      set(y ${year})
      if(month LESS 3)
        math(EXPR y "${y} - 1")
      endif()
      math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
      list(GET days ${weekday} day_name)
      list(GET months ${index} month_name)
      if(day LESS 10)
        set(day "0${day}")
      endif()
      string(APPEND text "${trailer}tarvelo (${version}) unstable; urgency=medium\n\n")
      set(trailer "\n -- ${signer}  ${day_name}, ${day} ${month_name} ${year} 00:00:00 +0000\n\n")
    elseif(NOT line STREQUAL "")
      string(APPEND text "${line}\n")
    endif()
  endforeach()
  string(STRIP "${text}${trailer}" text)
  set(${out} "${text}\n" PARENT_SCOPE)
endfunction()
