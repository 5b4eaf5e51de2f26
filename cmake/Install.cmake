# What `cmake --install` puts under the prefix, and the Debian package holds:
# the program, its assets (the notes left out), the menu entry, the icon in
# the hicolor theme (the SVG and PNGs drawn from it), the AppStream
# metainfo, the man page, and the copyright and changelog where Debian
# reads them. Man page and changelog go gzipped, as Debian keeps them.
find_program(SKYQUILL_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(SKYQUILL_GZIP gzip REQUIRED)
set(SKYQUILL_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(SKYQUILL_ICON ${PROJECT_SOURCE_DIR}/platform/web/page/icon.svg)
set(SKYQUILL_STAGED ${PROJECT_BINARY_DIR}/packaging)
set(SKYQUILL_ICON_SIZES 16 24 32 48 64 128 256)

set(staged_files)
foreach(size ${SKYQUILL_ICON_SIZES})
  set(png ${SKYQUILL_STAGED}/icons/${size}x${size}/skyquill.png)
  add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${SKYQUILL_STAGED}/icons/${size}x${size}
      COMMAND ${SKYQUILL_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${SKYQUILL_ICON}
      DEPENDS ${SKYQUILL_ICON} VERBATIM)
  list(APPEND staged_files ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# gzip -n: no name or time inside, so the same sources give the same package.
function(skyquill_gzipped source output)
  add_custom_command(OUTPUT ${output}
      COMMAND ${SKYQUILL_GZIP} -9n -c ${source} > ${output}
      DEPENDS ${source} VERBATIM)
endfunction()
configure_file(${SKYQUILL_PACKAGING}/skyquill.6 ${SKYQUILL_STAGED}/skyquill.6 @ONLY)
skyquill_gzipped(${SKYQUILL_STAGED}/skyquill.6 ${SKYQUILL_STAGED}/skyquill.6.gz)
skyquill_gzipped(${SKYQUILL_PACKAGING}/changelog ${SKYQUILL_STAGED}/changelog.gz)
list(APPEND staged_files ${SKYQUILL_STAGED}/skyquill.6.gz ${SKYQUILL_STAGED}/changelog.gz)
add_custom_target(skyquill_packaging ALL DEPENDS ${staged_files})

install(TARGETS skyquill RUNTIME DESTINATION ${SKYQUILL_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${SKYQUILL_INSTALL_ASSETS_DIR} PATTERN "*.md" EXCLUDE)
install(FILES ${SKYQUILL_PACKAGING}/skyquill.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${SKYQUILL_ICON} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps RENAME skyquill.svg)
install(FILES ${SKYQUILL_PACKAGING}/skyquill.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo
        RENAME org.skyquill.Skyquill.metainfo.xml)
install(FILES ${SKYQUILL_STAGED}/skyquill.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${SKYQUILL_PACKAGING}/copyright ${SKYQUILL_STAGED}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/skyquill)
