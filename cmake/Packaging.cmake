# How the project installs and packs: the install folders, and cpack's packages, a .deb
# on Linux and a .zip on Windows (the Windows installer: packaging/, target msi). Each
# program installs itself with install(TARGETS X) where it is built; packaging/ installs
# everything else.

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
set(CPACK_STRIP_FILES TRUE)

if(WIN32)
  # One folder holds both programs.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "vantrel-${PROJECT_VERSION}-windows-x64")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
      "Finds access-control devices on the LAN and changes their network settings")
else()
  # Two packages: the window (vantrel) and the console program (vantrel-cli), which needs
  # no Qt. The window's package depends on the console's, which holds the settings file
  # both programs read; so anyone with the window also has the same tool for scripts.
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL window cli)
  set(CPACK_COMPONENT_WINDOW_DEPENDS cli)
  set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION net)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

  set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME vantrel)
  # The window's texts are Korean: a font with Hangul. "Open web page" hands the address
  # to xdg-open.
  set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "fonts-nanum | fonts-noto-cjk | fonts-unfonts-core")
  set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS xdg-utils)
  set(CPACK_COMPONENT_WINDOW_DESCRIPTION
      "finds access-control devices on the LAN and changes their settings\n\
Vantrel finds the door controllers, elevator controllers and servers of one\n\
access-control device family on the local network segment by UDP broadcast,\n\
lists them in a window, opens their web pages and gives one or many of them\n\
new network settings: a static address or DHCP, netmask, gateway, DNS\n\
servers, web ports and master address.")

  set(CPACK_DEBIAN_CLI_PACKAGE_NAME vantrel-cli)
  set(CPACK_COMPONENT_CLI_DESCRIPTION
      "console program that finds access-control devices and sets them up\n\
vantrel-cli does from a terminal or a script what the Vantrel window does:\n\
it lists the usable interfaces, finds the access-control devices of the local\n\
network segment by UDP broadcast, and changes the network settings of one\n\
device, or of many from a CSV plan. Its output is a table, JSON or CSV.")

  # The settings file belongs in /etc, outside the package's prefix (packaging/).
  set(CPACK_SET_DESTDIR ON)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_CLI_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/conffiles)
endif()

include(CPack)
