# `cpack -G DEB` in a build folder makes tarnel_<version>_<arch>.deb of the
# install tree below /usr (tools/package.sh configures a build for it).
set(CPACK_PACKAGE_NAME tarnel)
set(CPACK_PACKAGE_VENDOR "The Tarnel developers")
set(CPACK_PACKAGE_CONTACT "${TARNEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the saved games of Fallout (1997)")
set(CPACK_PACKAGE_DESCRIPTION
  "Tarnel changes the saved games of Fallout, the role-playing game of 1997:\n\
the save name, the player's name and the date in the game, global\n\
variables, statistics, skills, perks, traits, kill counters, the inventory\n\
and the raw bytes of any section. It runs beside an installed copy of the\n\
game (Steam, GOG, Wine or CD) and reads everything through the game's own\n\
files, whatever the letter case of their names.\n\
\n\
Every save is checked against the layout the game relies on before it is\n\
written, and the file it replaces is kept in a backup store first. The\n\
package also holds tarnel-cli, which does the same from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# The libraries the programs link, with their versions, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
