# The catalogues: po/<lang>.po compiled into <build>/locale/<lang>/LC_MESSAGES/brickleap.mo, where a
# build tree's game finds them, and installed beside the data (<datadir>/brickleap/locale).
set(BRICKLEAP_LANGUAGES de es fr)
find_program(BRICKLEAP_MSGFMT msgfmt)
if(NOT BRICKLEAP_MSGFMT)
  message(WARNING "msgfmt not found (gettext): the game will speak English only")
  return()
endif()
set(catalogues)
foreach(lang IN LISTS BRICKLEAP_LANGUAGES)
  set(mo ${PROJECT_BINARY_DIR}/locale/${lang}/LC_MESSAGES/brickleap.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/locale/${lang}/LC_MESSAGES
    COMMAND ${BRICKLEAP_MSGFMT} --check -o ${mo} ${PROJECT_SOURCE_DIR}/po/${lang}.po
    DEPENDS ${PROJECT_SOURCE_DIR}/po/${lang}.po VERBATIM)
  list(APPEND catalogues ${mo})
  if(BRICKLEAP_TESTS)
    # Valid, complete and without fuzzy guesses.
    add_test(NAME Catalogue_${lang} COMMAND ${PROJECT_SOURCE_DIR}/scripts/po.sh check ${lang})
  endif()
endforeach()
add_custom_target(catalogues ALL DEPENDS ${catalogues})
install(DIRECTORY ${PROJECT_BINARY_DIR}/locale/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brickleap/locale)
