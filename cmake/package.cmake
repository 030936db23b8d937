# Debian package of the installed files: `cpack -G DEB` in a build tree.
set(CPACK_PACKAGE_NAME "tarvelo")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(TARVELO_PACKAGE_CONTACT "tarvelo maintainers <tarvelo@localhost>" CACHE STRING
    "Maintainer field of the Debian package: set your own when you package it")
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
elseif(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|i.86|AMD64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "i386")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
