# SPDX-License-Identifier: MIT
# The installed files and their Debian package: `cpack -G DEB` in a build tree.

include(${PROJECT_SOURCE_DIR}/cmake/debian-maintainer.cmake)

# The maintainer of a Debian package, who also signs its changelog, is
# settled when cpack runs (cpack-checks.cmake), by the rule that the
# README's "Install and package" gives. Here, only a TARVELO_PACKAGE_CONTACT
# with which cpack would make no package is told of, so that it is seen
# before cpack runs.
set(TARVELO_PACKAGE_CONTACT "" CACHE STRING
    "Maintainer of the Debian packages, \"Name <address>\", by the rule of the README's \"Install and package\"")
if(NOT TARVELO_PACKAGE_CONTACT STREQUAL "")
  tarvelo_maintainer_fault("${TARVELO_PACKAGE_CONTACT}" tarvelo_fault)
  if(NOT tarvelo_fault STREQUAL "")
    message(WARNING "TARVELO_PACKAGE_CONTACT, the package maintainer, is \"${TARVELO_PACKAGE_CONTACT}\", which "
                    "${tarvelo_fault}. cpack will make no package with it: put your own name and address in "
                    "its place, or empty it to name yourself in cpack's environment.")
  endif()
endif()

# The manual page and the changelog go in compressed, as Debian has them.
# Each is copied here, only when it changes (configure_file reruns
# configure when its source does), and compressed only then, by gzip -9n,
# which keeps the file's name and time out so that two builds match. The
# changelog that `cmake --install` puts in place is the project's CHANGELOG
# as it stands: it needs no maintainer. A Debian package has its changelog
# in Debian's form instead, signed by its maintainer, and that one is
# written in cpack's staging tree (cpack-staging.cmake).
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
configure_file("${PROJECT_SOURCE_DIR}/CHANGELOG" "${CMAKE_BINARY_DIR}/changelog" COPYONLY)
tarvelo_compress("${CMAKE_BINARY_DIR}/changelog")

install(FILES "${CMAKE_BINARY_DIR}/tarvelo.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${CMAKE_BINARY_DIR}/changelog.gz" "${PROJECT_SOURCE_DIR}/packaging/copyright"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME "tarvelo")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "finds XGA display adapters on Micro Channel machines")
set(CPACK_PACKAGE_DESCRIPTION
    "tarvelo reads the kernel's listing of POS registers, /proc/mca/pos, finds\n\
the XGA and XGA-2 display adapters in it and prints, for each one, the lines\n\
that XF86_AGX, the AGX server of XFree86 3.3, needs in the Device section of\n\
its XF86Config: chipset, instance and the bases of the I/O registers,\n\
coprocessor registers, video memory and BIOS ROM. /usr/X11R6/bin/X, the\n\
system's link to the X server in use, must point at XF86_AGX for the lines\n\
to be read.")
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

# What cpack does besides: before it packages, it settles the maintainer,
# and refuses what it cannot package whole, and any source package, which
# git makes (cpack-checks.cmake); and in the staging tree, it adds what
# belongs to the package alone: the changelog in Debian's form, signed by
# that maintainer, and the lintian overrides, which nothing reads under a
# prefix of `cmake --install` (cpack-staging.cmake).
set(CPACK_TARVELO_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_TARVELO_BUILD_DIR "${CMAKE_BINARY_DIR}")
set(CPACK_TARVELO_PACKAGE_CONTACT "${TARVELO_PACKAGE_CONTACT}")
set(CPACK_TARVELO_CHANGELOG "${CMAKE_BINARY_DIR}/changelog")
set(CPACK_TARVELO_DOCDIR "${CMAKE_INSTALL_DOCDIR}")
set(CPACK_TARVELO_GZIP "${TARVELO_GZIP}")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/cpack-checks.cmake")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/cpack-staging.cmake")

# The values go into CPackConfig.cmake escaped, so that one that holds a
# double quote, as TARVELO_PACKAGE_CONTACT may, is read back by cpack as it
# was set.
set(CPACK_VERBATIM_VARIABLES TRUE)
include(CPack)
