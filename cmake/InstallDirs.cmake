# Where an install puts the game, as Debian places games: the program in
# <prefix>/games, its assets in <prefix>/share/games/skyquill. The program
# finds its assets from its own folder, so the tree works under any prefix.
include(GNUInstallDirs)
set(SKYQUILL_INSTALL_PROGRAM_DIR games)
set(SKYQUILL_INSTALL_ASSETS_DIR ${CMAKE_INSTALL_DATAROOTDIR}/games/skyquill)
file(RELATIVE_PATH SKYQUILL_ASSETS_FROM_PROGRAM /${SKYQUILL_INSTALL_PROGRAM_DIR} /${SKYQUILL_INSTALL_ASSETS_DIR})
