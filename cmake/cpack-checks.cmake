# SPDX-License-Identifier: MIT
# Read by cpack before it makes a package: settles the maintainer of a
# Debian package, who is both its Maintainer field and the signer of its
# changelog (written in the staging tree by cpack-staging.cmake). The first
# of these that names somebody names the maintainer, as Debian's own tools
# take the packager from the environment they run in:
#   1. TARVELO_PACKAGE_CONTACT of the build tree;
#   2. DEBFULLNAME and DEBEMAIL in cpack's own environment;
#   3. DEBFULLNAME and DEBEMAIL as the build tree's configure step found them.
# Where the two name half of somebody, a name and no address or an address
# and no name, they name nobody: cpack stops there and says which is
# missing, rather than go on to the next.
# A package is made only with a maintainer of the form "Name <address>",
# other than the README's placeholder, and only with the tools that its
# Depends needs. Otherwise cpack stops here, before anything is packaged,
# saying what to set.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
include("${CPACK_TARVELO_SOURCE_DIR}/cmake/debian-maintainer.cmake")

set(tarvelo_tree "${CPACK_TARVELO_BUILD_DIR}")
# The ways to name a maintainer, with the parts to fill in in capitals:
# pasted as they stand they name nobody, and are refused.
set(tarvelo_cpack_line
    "  DEBFULLNAME=\"NAME\" DEBEMAIL=\"ADDRESS\" cpack -G DEB --config ${tarvelo_tree}/CPackConfig.cmake")
if("${CPACK_TARVELO_PACKAGE_CONTACT}" STREQUAL "")
  set(tarvelo_by_environment "or, for cpack alone, in its environment, as Debian's own tools read it:\n"
                             "${tarvelo_cpack_line}")
else()
  set(tarvelo_by_environment "or empty TARVELO_PACKAGE_CONTACT, which comes first, and name the maintainer "
                             "in cpack's environment, as Debian's own tools read it:\n"
                             "  cmake -D TARVELO_PACKAGE_CONTACT= ${tarvelo_tree}\n${tarvelo_cpack_line}")
endif()
string(CONCAT tarvelo_how_to_name
       "Name the maintainer in one of these ways, with NAME replaced by your full name and "
       "ADDRESS by your e-mail address, then run cpack again:\n"
       "  cmake -D TARVELO_PACKAGE_CONTACT=\"NAME <ADDRESS>\" ${tarvelo_tree}\n"
       ${tarvelo_by_environment})

# A maintainer given to cpack itself (cpack -D, as CPack's own hint has it)
# would change the Maintainer field and not the changelog's signer.
foreach(tarvelo_variable CPACK_DEBIAN_PACKAGE_MAINTAINER CPACK_PACKAGE_CONTACT)
  if(NOT "${${tarvelo_variable}}" STREQUAL "")
    message(FATAL_ERROR "tarvelo: cpack -D ${tarvelo_variable}=\"${${tarvelo_variable}}\" changes the "
                        "Maintainer field alone, not the changelog's signer. ${tarvelo_how_to_name}")
  endif()
endforeach()

tarvelo_maintainer_from_environment(tarvelo_cpack_maintainer tarvelo_cpack_half)
if(NOT "${CPACK_TARVELO_PACKAGE_CONTACT}" STREQUAL "")
  set(tarvelo_maintainer "${CPACK_TARVELO_PACKAGE_CONTACT}")
  set(tarvelo_from "TARVELO_PACKAGE_CONTACT of ${tarvelo_tree}")
elseif(NOT tarvelo_cpack_half STREQUAL "")
  # Whoever runs cpack with half of a name means to be the maintainer: the
  # configure step's, an older name, must not stand in for them.
  message(FATAL_ERROR "tarvelo: cpack's environment names half a maintainer: it has ${tarvelo_cpack_half}. "
                      "cpack makes no package with half a maintainer, nor with the configure step's "
                      "maintainer in their place. ${tarvelo_how_to_name}")
elseif(NOT tarvelo_cpack_maintainer STREQUAL "")
  set(tarvelo_maintainer "${tarvelo_cpack_maintainer}")
  set(tarvelo_from "DEBFULLNAME and DEBEMAIL of cpack's environment")
elseif(NOT "${CPACK_TARVELO_CONFIGURE_HALF}" STREQUAL "")
  message(FATAL_ERROR "tarvelo: when ${tarvelo_tree} was configured, its environment named half a "
                      "maintainer: it had ${CPACK_TARVELO_CONFIGURE_HALF}. ${tarvelo_how_to_name}")
else()
  set(tarvelo_maintainer "${CPACK_TARVELO_CONFIGURE_MAINTAINER}")
  set(tarvelo_from "DEBFULLNAME and DEBEMAIL when ${tarvelo_tree} was configured")
endif()
tarvelo_maintainer_is_well_formed("${tarvelo_maintainer}" tarvelo_well_formed)

if(tarvelo_maintainer STREQUAL "")
  message(FATAL_ERROR "tarvelo: the package has no maintainer, who also signs its changelog. "
                      "${tarvelo_how_to_name}")
elseif(tarvelo_maintainer STREQUAL TARVELO_MAINTAINER_PLACEHOLDER)
  message(FATAL_ERROR "tarvelo: \"${tarvelo_maintainer}\" (from ${tarvelo_from}) is the README's "
                      "placeholder, not a maintainer: a package made with it would name nobody. "
                      "${tarvelo_how_to_name}")
elseif(NOT tarvelo_well_formed)
  message(FATAL_ERROR "tarvelo: the maintainer \"${tarvelo_maintainer}\" (from ${tarvelo_from}) is not "
                      "of the form \"Name <address>\". ${tarvelo_how_to_name}")
endif()
message(STATUS "tarvelo: the maintainer, from ${tarvelo_from}: ${tarvelo_maintainer}")
# The Maintainer field; cpack-staging.cmake signs the changelog with it.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${tarvelo_maintainer}")

# dpkg-shlibdeps writes the Depends of a program that uses shared libraries,
# and file finds the programs for it; without it a package would quietly
# depend on nothing.
if(CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
  find_program(tarvelo_file file)
  find_program(tarvelo_dpkg_shlibdeps dpkg-shlibdeps)
  if(NOT tarvelo_file OR NOT tarvelo_dpkg_shlibdeps)
    message(FATAL_ERROR "tarvelo: the package's Depends needs file and dpkg-shlibdeps: "
                        "apt-get install -y file dpkg-dev")
  endif()
endif()
