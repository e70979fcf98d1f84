# Package settings, included at the end of the top-level CMakeLists.txt so
# that every install rule is known. From a Release build directory:
#   cpack -G DEB      -> hostmuster_<version>_<arch>.deb
#   cpack -G ZIP      -> the installed tree as an archive (Windows)

set(HOSTMUSTER_PACKAGE_MAINTAINER "The Hostmuster developers <hostmuster@example.org>"
  CACHE STRING "Maintainer named in binary packages")

set(CPACK_PACKAGE_NAME hostmuster)
set(CPACK_PACKAGE_VENDOR "The Hostmuster developers")
set(CPACK_PACKAGE_CONTACT "${HOSTMUSTER_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "random army lists for a tabletop miniatures wargame")
set(CPACK_PACKAGE_DESCRIPTION
"Hostmuster draws a random army list for a tabletop miniatures wargame:
pick one of thirteen armies, type a target size in points, set a few
options and press Generate. It rolls percentile dice against the army's
table and shows the list with its total.
.
hostmuster-cli does the same from a terminal, with seeds for lists you
can reproduce, JSON output and summaries over many runs.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Hostmuster)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
elseif(UNIX AND NOT APPLE)
  set(CPACK_GENERATOR DEB)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the Qt and C++ libraries the binaries link; the
# platform plugin is loaded at run time, so no linker sees it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(HOSTMUSTER_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
endif()

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/\\\\.cache/")

# Read back by packaging/check_package.cmake when cpack runs.
set(CPACK_HOSTMUSTER_BUILD_TYPE "${CMAKE_BUILD_TYPE}")
set(CPACK_HOSTMUSTER_SANITIZE "${HOSTMUSTER_SANITIZE}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/check_package.cmake)

include(CPack)
