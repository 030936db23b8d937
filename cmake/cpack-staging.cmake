# SPDX-License-Identifier: MIT
# Run by cpack in its staging tree, after the install and before packaging:
# adds what belongs to a Debian package alone, its lintian overrides, which
# lintian reads in a package and nothing reads under a prefix of
# `cmake --install`.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT "${CPACK_TARVELO_LINTIAN_OVERRIDES}" STREQUAL "")
  set(tarvelo_overrides "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides")
  file(READ "${CPACK_TARVELO_LINTIAN_OVERRIDES}" tarvelo_text)
  file(WRITE "${tarvelo_overrides}/tarvelo" "${tarvelo_text}")
endif()
