# How the project installs and packs: the install folders, and cpack's packages, a .deb
# on Linux and a .zip on Windows. Each program installs itself with install(TARGETS X)
# where it is built; packaging/ installs everything else.

# A Windows installation is one folder: the programs at its top, beside their files. A
# plain variable, as GoogleTest's build may have put GNUInstallDirs' bin/ in the cache.
if(WIN32)
  set(CMAKE_INSTALL_BINDIR .)
endif()
include(GNUInstallDirs)

# Installing and packing take what has been built; they do not build the whole tree,
# tests and benchmarks included, first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(VANTREL_PACKAGE_CONTACT "Vantrel developers <developers@vantrel.invalid>"
    CACHE STRING "Maintainer named in the packages")

set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "Vantrel")
set(CPACK_PACKAGE_CONTACT "${VANTREL_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Finds access-control devices on the LAN and changes their network settings")
set(CPACK_PACKAGE_DESCRIPTION
    "Vantrel finds the door controllers, elevator controllers and servers of one\n\
access-control device family on the local network segment by UDP broadcast, lists\n\
them, opens their web pages and gives one or many of them new network settings.")
set(CPACK_STRIP_FILES TRUE)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "vantrel-${PROJECT_VERSION}-windows-x64")
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION net)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The window's texts are Korean: a font with Hangul.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-nanum)
  # The settings file belongs in /etc, outside the package's prefix (packaging/).
  set(CPACK_SET_DESTDIR ON)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/conffiles)
endif()

include(CPack)
