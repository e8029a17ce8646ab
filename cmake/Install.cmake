# Install rules (GNU layout) and the .deb. The program finds its data at <bindir>/../share/brickleap.
include(GNUInstallDirs)

set(BRICKLEAP_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(dist ${PROJECT_SOURCE_DIR}/dist)
set(out ${CMAKE_BINARY_DIR}/dist)

install(TARGETS brickleap RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Everything the game reads at run time; the sources of levels and replays and the notes stay behind.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brickleap
        PATTERN "*.md" EXCLUDE
        PATTERN "*.hints" EXCLUDE
        PATTERN "drafts" EXCLUDE)

# A plain install is started through PATH; the package names its program in full, as /usr/games is not
# on every PATH (root's, for one).
set(BRICKLEAP_DESKTOP_EXEC brickleap CACHE STRING "The command of the desktop entry")
configure_file(${dist}/brickleap.desktop.in ${out}/${BRICKLEAP_APP_ID}.desktop @ONLY)
configure_file(${dist}/brickleap.metainfo.xml.in ${out}/${BRICKLEAP_APP_ID}.metainfo.xml @ONLY)
configure_file(${dist}/brickleap.6.in ${out}/brickleap.6 @ONLY)
install(FILES ${out}/${BRICKLEAP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${out}/${BRICKLEAP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The licence as a machine-readable copyright file (each text line indented, blank lines as " .").
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "\n$" "" licence "${licence}")
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REGEX REPLACE "\n" "\n " licence "${licence}")
file(WRITE ${out}/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: brickleap\n\n"
     "Files: *\nCopyright: 2026 The Brickleap developers\nLicense: MIT\n ${licence}\n")
install(FILES ${out}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(NOT CMAKE_CROSSCOMPILING)
  # Icons drawn from the hero's sprite, and the compressed manual page and changelog, made at build time.
  set(icons)
  foreach(size IN LISTS BRICKLEAP_ICON_SIZES)
    list(APPEND icons ${out}/icons/${size}x${size}/apps/${BRICKLEAP_APP_ID}.png)
  endforeach()
  file(GLOB art CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/art/*.art)
  add_custom_command(
    OUTPUT ${icons}
    COMMAND ${CMAKE_COMMAND} -E env BRICKLEAP_DATA_ROOT=${PROJECT_SOURCE_DIR}/data ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:make_icons> ${out}/icons ${BRICKLEAP_APP_ID} ${BRICKLEAP_ICON_SIZES}
    DEPENDS make_icons ${art}
    COMMENT "Drawing the desktop icons"
    VERBATIM)
  find_program(GZIP gzip REQUIRED)
  add_custom_command(
    OUTPUT ${out}/brickleap.6.gz ${out}/changelog.gz
    COMMAND ${GZIP} -9nkf ${out}/brickleap.6
    COMMAND ${CMAKE_COMMAND} -E copy ${dist}/changelog ${out}/changelog
    COMMAND ${GZIP} -9nf ${out}/changelog
    DEPENDS ${out}/brickleap.6 ${dist}/changelog
    VERBATIM)
  add_custom_target(brickleap_dist ALL DEPENDS ${icons} ${out}/brickleap.6.gz ${out}/changelog.gz)
  install(DIRECTORY ${out}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${out}/brickleap.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The .deb (scripts/package.sh): cpack in a tree configured with CMAKE_INSTALL_PREFIX=/usr and, as Debian
# keeps games, CMAKE_INSTALL_BINDIR=games (the data is still found at ../share/brickleap).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brickleap)
set(CPACK_PACKAGE_VENDOR "The Brickleap developers")
set(CPACK_PACKAGE_CONTACT "The Brickleap developers <dev@brickleap.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D side-scrolling platform game")
# The long description below the summary line; CPack indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A small hero runs, jumps, stomps enemies and throws fireballs through
48 levels of blocks, pipes, water, lifts and castles. There is a main
menu, level selection, a coin shop, saved progress, music and sound,
and a practice run. It plays with keyboard, gamepad, mouse or touch.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://brickleap.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/;/\\\\.git/")
include(CPack)
