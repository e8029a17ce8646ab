# The browser build (emcmake cmake ... -DBRICKLEAP_WEB_PREFIX=DIR): the libraries come built for
# WebAssembly from DIR (scripts/web-libs.sh makes it), not from the system.
set(BRICKLEAP_WEB_PREFIX "$ENV{HOME}/.cache/brickleap-web/prefix" CACHE PATH "Libraries built for WebAssembly")
set(prefix ${BRICKLEAP_WEB_PREFIX})
if(NOT EXISTS ${prefix}/lib/libSDL2.a)
  message(FATAL_ERROR "no WebAssembly libraries in ${prefix}; scripts/web-libs.sh builds them")
endif()

function(bl_web_import target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  # Not as system headers: those would come after the toolchain's own old SDL headers.
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${prefix}/lib/${file} IMPORTED_NO_SYSTEM TRUE
                                             INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()
bl_web_import(SDL2::SDL2 libSDL2.a ${prefix}/include/SDL2 ${prefix}/include)
bl_web_import(SDL2_image::SDL2_image libSDL2_image.a ${prefix}/include/SDL2)
target_link_libraries(SDL2_image::SDL2_image INTERFACE SDL2::SDL2)
bl_web_import(box2d::box2d libbox2d.a ${prefix}/include)
bl_web_import(SQLite::SQLite3 libsqlite3.a ${prefix}/include)

# The JSON library is headers only: the system's copy serves, seen through a folder of its own so
# that no other system header gets in front of the browser's.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web-include)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/web-include/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/web-include)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The toolchain's standard library lacks from_chars for floating point: every file gets it.
add_compile_options(-include ${PROJECT_SOURCE_DIR}/engine/platform/FloatFromChars.h)
# Its coroutines are still the experimental ones, which work the same but say so at every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# clang's notes that the desktop's compiler does not make: unused constants, an unused lambda
# capture, a call inside typeid. Harmless, and the desktop build keeps the code warning-free.
add_compile_options(-Wno-unused-const-variable -Wno-unused-lambda-capture -Wno-potentially-evaluated-expression)

# bl_web_page(target): the page around the game: its data preloaded, saves on IndexedDB, fetch for
# HTTP, the shell page and the files that make it installable and offline.
function(bl_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/web)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFETCH=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ENV,ccall]
    # SDL's sound code calls these helpers of the runtime, which are only linked when named.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/runtime-helpers.json -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    --preload-file ${PROJECT_SOURCE_DIR}/data@/data --exclude-file *README*
    --pre-js ${web}/pre.js)
  # The compiled catalogues, where the data root's locale folder is looked for.
  if(TARGET catalogues)
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${CMAKE_BINARY_DIR}/locale@/data/locale")
    add_dependencies(${target} catalogues)
  endif()
  set_target_properties(${target} PROPERTIES SUFFIX .js LINK_DEPENDS "${web}/pre.js;${web}/runtime-helpers.json")
  # The page, its service worker (stamped with this build) and its icons go beside the program,
  # at every build: it takes a moment, and a change to the page alone is then never missed.
  add_custom_target(${target}_page ALL
    COMMAND node ${PROJECT_SOURCE_DIR}/scripts/web-finish.js ${web} ${PROJECT_SOURCE_DIR}/data/art ${CMAKE_BINARY_DIR}
    VERBATIM)
  add_dependencies(${target}_page ${target})
endfunction()
