# The catalogues: po/<lang>.po compiled into <build>/locale/<lang>/LC_MESSAGES/brickleap.mo, where a
# build tree's game finds them, and installed beside the data (<datadir>/brickleap/locale).
include(GNUInstallDirs)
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
# The pseudo-language for the layout check, made from the template: the build tree's alone.
find_program(BRICKLEAP_MSGINIT msginit)
find_program(BRICKLEAP_MSGFILTER msgfilter)
find_program(BRICKLEAP_AWK NAMES gawk mawk awk)
if(BRICKLEAP_MSGINIT AND BRICKLEAP_MSGFILTER AND BRICKLEAP_AWK AND NOT EMSCRIPTEN)
  set(pseudo_dir ${PROJECT_BINARY_DIR}/locale/pseudo/LC_MESSAGES)
  set(pseudo_mo ${pseudo_dir}/brickleap.mo)
  add_custom_command(OUTPUT ${pseudo_mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pseudo_dir}
    # An English catalogue has every text as its own translation, and a valid header.
    COMMAND ${BRICKLEAP_MSGINIT} --no-translator --locale=en_US.UTF-8 -i ${PROJECT_SOURCE_DIR}/po/brickleap.pot
            -o ${pseudo_dir}/brickleap.en.po
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${BRICKLEAP_MSGFILTER} --keep-header -i ${pseudo_dir}/brickleap.en.po -o ${pseudo_dir}/brickleap.po
            ${BRICKLEAP_AWK} -f ${PROJECT_SOURCE_DIR}/scripts/pseudo.awk
    COMMAND ${BRICKLEAP_MSGFMT} --check -o ${pseudo_mo} ${pseudo_dir}/brickleap.po
    DEPENDS ${PROJECT_SOURCE_DIR}/po/brickleap.pot ${PROJECT_SOURCE_DIR}/scripts/pseudo.awk VERBATIM)
  list(APPEND catalogues ${pseudo_mo})
endif()
add_custom_target(catalogues ALL DEPENDS ${catalogues})
install(DIRECTORY ${PROJECT_BINARY_DIR}/locale/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brickleap/locale
        PATTERN pseudo EXCLUDE)
