# SPDX-License-Identifier: MIT
# The installed files and their Debian package: `cpack -G DEB` in a build tree.

# The Maintainer of the packages, who also signs the changelog's entries.
# It defaults to the packager's name and address as Debian's own tools take
# them, from DEBFULLNAME and DEBEMAIL; there is no address of the project's.
set(tarvelo_packager "")
if(DEFINED ENV{DEBEMAIL} AND "$ENV{DEBEMAIL}" MATCHES "<")
  set(tarvelo_packager "$ENV{DEBEMAIL}")
elseif(DEFINED ENV{DEBEMAIL} AND DEFINED ENV{DEBFULLNAME})
  set(tarvelo_packager "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
set(TARVELO_PACKAGE_CONTACT "${tarvelo_packager}" CACHE STRING
    "Maintainer of the Debian packages, \"Name <address>\" (default: DEBFULLNAME and DEBEMAIL)")
if(NOT TARVELO_PACKAGE_CONTACT)
  message(STATUS "No TARVELO_PACKAGE_CONTACT (nor DEBFULLNAME and DEBEMAIL): set it before making a package")
endif()

# The manual page and the changelog go in compressed, as Debian has them:
# gzip -9n keeps the file's name and time out, so that two builds match.
# The changelog is the project's CHANGELOG in Debian's form.
find_program(TARVELO_GZIP gzip REQUIRED)
set(tarvelo_changelog "${CMAKE_BINARY_DIR}/changelog")
add_custom_command(OUTPUT "${tarvelo_changelog}"
                   COMMAND "${CMAKE_COMMAND}" "-DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG"
                           "-DCONTACT=${TARVELO_PACKAGE_CONTACT}" "-DOUTPUT=${tarvelo_changelog}"
                           -P "${PROJECT_SOURCE_DIR}/cmake/debian-changelog.cmake"
                   DEPENDS "${PROJECT_SOURCE_DIR}/CHANGELOG" "${PROJECT_SOURCE_DIR}/cmake/debian-changelog.cmake"
                   VERBATIM)
set(tarvelo_documents "")
foreach(document "${PROJECT_SOURCE_DIR}/man/tarvelo.1" "${tarvelo_changelog}")
  get_filename_component(name "${document}" NAME)
  set(compressed "${CMAKE_BINARY_DIR}/${name}.gz")
  add_custom_command(OUTPUT "${compressed}"
                     COMMAND sh -c "\"$0\" -9n <\"$1\" >\"$2\"" "${TARVELO_GZIP}" "${document}" "${compressed}"
                     DEPENDS "${document}" VERBATIM)
  list(APPEND tarvelo_documents "${compressed}")
endforeach()
add_custom_target(tarvelo_documents ALL DEPENDS ${tarvelo_documents})
install(FILES "${CMAKE_BINARY_DIR}/tarvelo.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${CMAKE_BINARY_DIR}/changelog.gz" "${PROJECT_SOURCE_DIR}/packaging/copyright"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME "tarvelo")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${TARVELO_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "finds XGA display adapters on Micro Channel machines")
set(CPACK_PACKAGE_DESCRIPTION
    "tarvelo reads the kernel's listing of POS registers, /proc/mca/pos, finds\n\
the XGA and XGA-2 display adapters in it and prints, for each one, the lines\n\
that the X server's Device section needs: chipset, instance and the bases of\n\
the I/O registers, coprocessor registers, video memory and BIOS ROM.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package and cpack's work files go into the build tree, wherever cpack
# is run from; -B still chooses another place.
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_STRIP_FILES ON)

# Members compressed with gzip, which the dpkg of every Debian release reads.
set(CPACK_DEBIAN_COMPRESSION_TYPE "gzip")

# The program for the 80386 needs no C library, nor anything else: a package
# for i386 with no Depends. Any other 32-bit build made on a 64-bit machine is
# for i386 too, but there dpkg-shlibdeps would name the building machine's
# multilib package (libc6-i386), which an i386 system lacks, so that package
# names its C library itself.
if(TARVELO_BUILD_I386)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "i386")
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/lintian-overrides-i386"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tarvelo)
elseif(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|i.86|AMD64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "i386")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
