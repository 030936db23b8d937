# SPDX-License-Identifier: MIT
# Who maintains a Debian package of tarvelo, and signs its changelog: read
# from the environment when a build tree is configured (package.cmake) and
# again, from cpack's own, when cpack packages (cpack-checks.cmake), by the
# same rules.

# The placeholder that the README and the project's messages show where a
# packager names themselves. Pasted as it stands it would make a package
# that names nobody, so no package is made with it.
set(TARVELO_MAINTAINER_PLACEHOLDER "Your Name <you@example.org>")

# Sets `out` to "Name <address>" as Debian's own tools take it from the
# environment: the address from DEBEMAIL, the name from DEBFULLNAME or,
# without it, from DEBEMAIL when that has the form "Name <address>". Empty
# when they name nobody, or half of somebody. Sets `half` to what they hold
# and which of them is missing when they name half of somebody (one of the
# two is set, and between them they give no name or no address); empty
# otherwise.
function(tarvelo_maintainer_from_environment out half)
  set(name "$ENV{DEBFULLNAME}")
  set(address "$ENV{DEBEMAIL}")
  if(address MATCHES "^(.*[^ ]) *<([^<>]*)>$")
    if(name STREQUAL "")
      set(name "${CMAKE_MATCH_1}")
    endif()
    set(address "${CMAKE_MATCH_2}")
  endif()
  set(${out} "" PARENT_SCOPE)
  set(${half} "" PARENT_SCOPE)
  if(NOT name STREQUAL "" AND NOT address STREQUAL "")
    set(${out} "${name} <${address}>" PARENT_SCOPE)
  elseif("$ENV{DEBEMAIL}" STREQUAL "" AND NOT "$ENV{DEBFULLNAME}" STREQUAL "")
    set(${half} "DEBFULLNAME=\"$ENV{DEBFULLNAME}\" and no DEBEMAIL, which gives the address" PARENT_SCOPE)
  elseif(NOT "$ENV{DEBEMAIL}" STREQUAL "" AND address STREQUAL "")
    set(${half} "DEBEMAIL=\"$ENV{DEBEMAIL}\", which holds no address" PARENT_SCOPE)
  elseif(NOT "$ENV{DEBEMAIL}" STREQUAL "")
    set(${half} "DEBEMAIL=\"$ENV{DEBEMAIL}\" and no DEBFULLNAME, which gives the name" PARENT_SCOPE)
  endif()
endfunction()

# Sets `out` to TRUE when `maintainer` has the form that a Maintainer field
# and a changelog's trailer both take: a name, a space, an address in <>.
function(tarvelo_maintainer_is_well_formed maintainer out)
  if(maintainer MATCHES "^[^<>\n]*[^<> \n] <[^<> \n]+@[^<> \n]+>$")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()
