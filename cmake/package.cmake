# SPDX-License-Identifier: MIT
# The installed files and their Debian package: `cpack -G DEB` in a build tree.

include(${PROJECT_SOURCE_DIR}/cmake/debian-changelog.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/debian-maintainer.cmake)

# The maintainer of the packages, who also signs the changelog's entries:
# TARVELO_PACKAGE_CONTACT when it is set, otherwise the packager that
# DEBFULLNAME and DEBEMAIL name, read anew at every configure. The project
# has no address of its own to put there.
set(TARVELO_PACKAGE_CONTACT "" CACHE STRING
    "Maintainer of the Debian packages, \"Name <address>\"; empty: DEBFULLNAME and DEBEMAIL at configure time")
if(NOT TARVELO_PACKAGE_CONTACT STREQUAL "")
  set(tarvelo_maintainer "${TARVELO_PACKAGE_CONTACT}")
  set(tarvelo_maintainer_from "TARVELO_PACKAGE_CONTACT")
else()
  tarvelo_maintainer_from_environment(tarvelo_maintainer)
  set(tarvelo_maintainer_from "DEBFULLNAME and DEBEMAIL")
endif()
tarvelo_maintainer_is_well_formed("${tarvelo_maintainer}" tarvelo_well_formed)
if(tarvelo_maintainer STREQUAL TARVELO_MAINTAINER_PLACEHOLDER)
  message(WARNING "The package maintainer \"${tarvelo_maintainer}\" (from ${tarvelo_maintainer_from}) "
                  "is the README's placeholder: cpack will make no package with it. Put your own "
                  "name and address in its place.")
elseif(tarvelo_well_formed)
  message(STATUS "Package maintainer (from ${tarvelo_maintainer_from}): ${tarvelo_maintainer}")
elseif(NOT tarvelo_maintainer STREQUAL "")
  message(WARNING "The package maintainer \"${tarvelo_maintainer}\" (from ${tarvelo_maintainer_from}) "
                  "is not of the form \"Name <address>\": cpack will make no package with it")
else()
  message(STATUS "No package maintainer: to make a package, configure with "
                 "-D TARVELO_PACKAGE_CONTACT=\"Name <address>\", or with DEBFULLNAME and DEBEMAIL set")
endif()

# The manual page and the changelog go in compressed, as Debian has them,
# and are made here rather than at build time: the changelog's signer is
# only known here, and so a new maintainer is in the next changelog that
# `cmake --install` or cpack takes, with no build between. Each is written
# only when it changes (configure_file reruns configure when the manual page
# does), and compressed only then, by gzip -9n, which keeps the file's name
# and time out so that two builds match.
find_program(TARVELO_GZIP gzip REQUIRED)
function(tarvelo_compress file)
  if("${file}" IS_NEWER_THAN "${file}.gz")
    execute_process(COMMAND "${TARVELO_GZIP}" -9n -c "${file}" OUTPUT_FILE "${file}.gz" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "gzip could not compress ${file}")
    endif()
  endif()
endfunction()

configure_file("${PROJECT_SOURCE_DIR}/man/tarvelo.1" "${CMAKE_BINARY_DIR}/tarvelo.1" COPYONLY)
tarvelo_compress("${CMAKE_BINARY_DIR}/tarvelo.1")

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/CHANGELOG")
set(tarvelo_changelog "${CMAKE_BINARY_DIR}/changelog")
tarvelo_debian_changelog("${PROJECT_SOURCE_DIR}/CHANGELOG" "${tarvelo_maintainer}" tarvelo_changelog_text)
set(tarvelo_changelog_before "")
if(EXISTS "${tarvelo_changelog}")
  file(READ "${tarvelo_changelog}" tarvelo_changelog_before)
endif()
if(NOT tarvelo_changelog_before STREQUAL tarvelo_changelog_text)
  file(WRITE "${tarvelo_changelog}" "${tarvelo_changelog_text}")
endif()
tarvelo_compress("${tarvelo_changelog}")

install(FILES "${CMAKE_BINARY_DIR}/tarvelo.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${tarvelo_changelog}.gz" "${PROJECT_SOURCE_DIR}/packaging/copyright"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME "tarvelo")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${tarvelo_maintainer}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "finds XGA display adapters on Micro Channel machines")
set(CPACK_PACKAGE_DESCRIPTION
    "tarvelo reads the kernel's listing of POS registers, /proc/mca/pos, finds\n\
the XGA and XGA-2 display adapters in it and prints, for each one, the lines\n\
that the Device section of the X servers of XFree86 3.3 needs: chipset,\n\
instance and the bases of the I/O registers, coprocessor registers, video\n\
memory and BIOS ROM.")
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
  set(CPACK_TARVELO_LINTIAN_OVERRIDES "${PROJECT_SOURCE_DIR}/packaging/lintian-overrides-i386")
elseif(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|i.86|AMD64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "i386")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

# What cpack does besides: before it packages, it checks the maintainer
# against the changelog's signer (cpack-checks.cmake); in the staging tree,
# it adds what belongs to the package alone, the lintian overrides, which
# nothing reads under a prefix of `cmake --install` (cpack-staging.cmake).
set(CPACK_TARVELO_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_TARVELO_BUILD_DIR "${CMAKE_BINARY_DIR}")
set(CPACK_TARVELO_CHANGELOG_SIGNER "${tarvelo_maintainer}")
set(CPACK_TARVELO_MAINTAINER_FROM "${tarvelo_maintainer_from}")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/cpack-checks.cmake")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/cpack-staging.cmake")

include(CPack)
