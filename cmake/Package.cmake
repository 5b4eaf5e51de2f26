# `make package`: the Debian package skyquill_<version>_<arch>.deb, made by
# CPack from the install rules under /usr. dpkg-shlibdeps gives the
# libraries' packages; the fonts are found by fontconfig at run time, where
# no library scan sees them, so they are named here.
# The package is made from a built tree (`make package` builds first): the
# packaging test must not start a second build beside the suite.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skyquill)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Skyquill developers <skyquill@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bird action game of flapping, diving and shooting")
# Debian shows the long description as written: lines of at most 80.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "A small 2D action game. A bird flaps and dives through scrolling obstacle\n"
       "columns and shoots a boss bird in each of three levels: an eagle, a vulture\n"
       "and an owl. Coins, diamonds and lives collected in flight buy a second bird,\n"
       "the later levels and bigger magazines in the game's menu. It plays in a\n"
       "window with the mouse, a touch screen or the keyboard.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa, fonts-dejavu-core")
include(CPack)
