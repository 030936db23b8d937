# SPDX-License-Identifier: MIT
# Who maintains a Debian package of tarvelo, and signs its changelog, by
# the rule of the README's "Install and package": what cpack reads of it
# (cpack-checks.cmake), and what the configure step checks of
# TARVELO_PACKAGE_CONTACT (package.cmake).

# The placeholder that the README and the project's messages show where a
# packager names themselves. Pasted as it stands it would make a package
# that names nobody, so no package is made with it.
set(TARVELO_MAINTAINER_PLACEHOLDER "Your Name <you@example.org>")

# Sets `out` to "Name <address>" as Debian's own tools take it from the
# environment: the address from DEBEMAIL, the name from DEBFULLNAME or,
# without it, from DEBEMAIL when that has the form "Name <address>"; and
# `from` to the variables that it came from. Empty when they name nobody,
# or half of somebody. Sets `half` to what they hold and which of them is
# missing when they name half of somebody (one of the two is set, and
# between them they give no name or no address); empty otherwise.
function(tarvelo_maintainer_from_environment out from half)
  set(name "$ENV{DEBFULLNAME}")
  set(address "$ENV{DEBEMAIL}")
  set(${from} "DEBFULLNAME and DEBEMAIL" PARENT_SCOPE)
  if(address MATCHES "^(.*[^ ]) *<([^<>]*)>$")
    if(name STREQUAL "")
      set(name "${CMAKE_MATCH_1}")
      set(${from} "DEBEMAIL" PARENT_SCOPE)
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

# Sets `out` to why no package is made with `maintainer`: it is the
# placeholder, or not of the form that a Maintainer field and a changelog's
# trailer both take, a name, a space and an address in <>. Empty when a
# package can be made with it.
function(tarvelo_maintainer_fault maintainer out)
  if(maintainer STREQUAL TARVELO_MAINTAINER_PLACEHOLDER)
    set(${out} "is the README's placeholder, not a maintainer: a package made with it would name nobody"
        PARENT_SCOPE)
  elseif(NOT maintainer MATCHES "^[^<>\n]*[^<> \n] <[^<> \n]+@[^<> \n]+>$")
    set(${out} "is not of the form \"Name <address>\"" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()
