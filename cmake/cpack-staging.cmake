# SPDX-License-Identifier: MIT
# Run by cpack in its staging tree, after the install and before packaging:
# puts in what belongs to a Debian package alone. Its changelog is in
# Debian's form, signed by the package's Maintainer, whom cpack-checks.cmake
# settled, in place of the project's CHANGELOG that `cmake --install` puts
# there; and its lintian overrides, which lintian reads in a package and
# nothing reads under a prefix of `cmake --install`, are added.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
include("${CPACK_TARVELO_SOURCE_DIR}/cmake/debian-changelog.cmake")
set(tarvelo_staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

# Compressed as the build tree compresses, by gzip -9n: no name, no time.
set(tarvelo_changelog "${tarvelo_staged}/${CPACK_TARVELO_DOCDIR}/changelog")
tarvelo_debian_changelog("${CPACK_TARVELO_CHANGELOG}" "${CPACK_DEBIAN_PACKAGE_MAINTAINER}" tarvelo_text)
file(WRITE "${tarvelo_changelog}" "${tarvelo_text}")
execute_process(COMMAND "${CPACK_TARVELO_GZIP}" -9nf "${tarvelo_changelog}" RESULT_VARIABLE tarvelo_status)
if(NOT tarvelo_status EQUAL 0)
  message(FATAL_ERROR "tarvelo: gzip could not compress the package's changelog")
endif()

if(NOT "${CPACK_TARVELO_LINTIAN_OVERRIDES}" STREQUAL "")
  file(READ "${CPACK_TARVELO_LINTIAN_OVERRIDES}" tarvelo_text)
  file(WRITE "${tarvelo_staged}/share/lintian/overrides/tarvelo" "${tarvelo_text}")
endif()
