# SPDX-License-Identifier: MIT
# Read by cpack before it makes a package. A Debian package is made only
# with a maintainer of the form "Name <address>", other than the README's
# placeholder, who is also the signer of the changelog that the build tree
# holds, so that the Maintainer field and the changelog agree, and only
# with the tools that its Depends needs.
# Otherwise cpack stops here, before anything is packaged, saying what to set.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
include("${CPACK_TARVELO_SOURCE_DIR}/cmake/debian-maintainer.cmake")

set(tarvelo_tree "${CPACK_TARVELO_BUILD_DIR}")
string(CONCAT tarvelo_how_to_name
       "Name the maintainer when you configure the build tree, with your own name and "
       "address in place of the placeholder's, then run cpack again:\n"
       "  cmake -D TARVELO_PACKAGE_CONTACT=\"${TARVELO_MAINTAINER_PLACEHOLDER}\" ${tarvelo_tree}\n"
       "or, with TARVELO_PACKAGE_CONTACT empty, have DEBFULLNAME and DEBEMAIL set and run\n"
       "  cmake -D TARVELO_PACKAGE_CONTACT= ${tarvelo_tree}")

# What the Maintainer field would be: cpack -D may have changed it.
if(NOT "${CPACK_DEBIAN_PACKAGE_MAINTAINER}" STREQUAL "")
  set(tarvelo_maintainer "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
else()
  set(tarvelo_maintainer "${CPACK_PACKAGE_CONTACT}")
endif()
tarvelo_maintainer_is_well_formed("${tarvelo_maintainer}" tarvelo_well_formed)
tarvelo_maintainer_from_environment(tarvelo_maintainer_now)

if(tarvelo_maintainer STREQUAL "")
  message(FATAL_ERROR "tarvelo: the package has no maintainer, who also signs its changelog. "
                      "${tarvelo_how_to_name}")
elseif(tarvelo_maintainer STREQUAL TARVELO_MAINTAINER_PLACEHOLDER)
  message(FATAL_ERROR "tarvelo: \"${tarvelo_maintainer}\" is the README's placeholder, not a "
                      "maintainer: a package made with it would name nobody. ${tarvelo_how_to_name}")
elseif(NOT tarvelo_maintainer STREQUAL CPACK_TARVELO_CHANGELOG_SIGNER)
  message(FATAL_ERROR "tarvelo: the package's maintainer would be \"${tarvelo_maintainer}\", but its "
                      "changelog is signed by \"${CPACK_TARVELO_CHANGELOG_SIGNER}\": cpack -D changes "
                      "the Maintainer field alone. ${tarvelo_how_to_name}")
elseif(NOT tarvelo_well_formed)
  message(FATAL_ERROR "tarvelo: the maintainer \"${tarvelo_maintainer}\" is not of the form "
                      "\"Name <address>\". ${tarvelo_how_to_name}")
elseif(CPACK_TARVELO_MAINTAINER_FROM STREQUAL "DEBFULLNAME and DEBEMAIL"
       AND NOT tarvelo_maintainer_now STREQUAL ""
       AND NOT tarvelo_maintainer_now STREQUAL tarvelo_maintainer)
  message(FATAL_ERROR "tarvelo: DEBFULLNAME and DEBEMAIL name \"${tarvelo_maintainer_now}\" now, but "
                      "\"${tarvelo_maintainer}\" when ${tarvelo_tree} was configured. Configure it "
                      "again, then run cpack again:\n  cmake ${tarvelo_tree}")
endif()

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
