# The browser build. scripts/web/build.sh configures the ordinary tree with emcmake and
# -DCMAKE_PROJECT_INCLUDE=<this file>, so it runs right after project(): the folders, targets
# and sources are the desktop's, and only how they compile and link differs here.
if(NOT EMSCRIPTEN)
    return()
endif()

set(ZC_WEB_PREFIX "" CACHE PATH "The libraries built by scripts/web/build-deps.sh")
set(ZC_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH
    "Folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf, packed with the page")
set(ZC_WEB_PAGE "${CMAKE_CURRENT_LIST_DIR}/zonecontrol.html" CACHE FILEPATH
    "The page around the game; it loads zonecontrol.js")
set(ZC_WEB_INITIAL_MEMORY "64MB" CACHE STRING "Memory the page starts with (it grows as needed)")

if(NOT ZC_WEB_PREFIX OR NOT EXISTS "${ZC_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "ZC_WEB_PREFIX must name the folder scripts/web/build-deps.sh prints")
endif()
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(NOT EXISTS "${ZC_WEB_FONT_DIR}/${font}")
        message(FATAL_ERROR "${ZC_WEB_FONT_DIR}/${font} is missing (package fonts-dejavu-core)")
    endif()
endforeach()

# No test programs or benchmarks in the page's tree: they run on the desktop.
set(ZC_BUILD_TESTS OFF CACHE BOOL "Build the test suite" FORCE)
set(ZC_BUILD_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)

# Our libraries and emscripten's own sysroot only: never the host's, never emscripten's ports.
list(APPEND CMAKE_FIND_ROOT_PATH "${ZC_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${ZC_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${ZC_WEB_PREFIX}/lib/pkgconfig:${ZC_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_EXECUTABLE "${CMAKE_CURRENT_LIST_DIR}/pkg-config-static" CACHE FILEPATH
    "pkg-config, asked for static link lines" FORCE)

# The game reports damaged data by catching exceptions, so catching stays on; emscripten's own
# SDL 1 (its default) stays out, the SDL built from Debian's sources is the one linked.
# Timed sequences hand control from one coroutine to the next (symmetric transfer), which
# compiles to WebAssembly tail calls.
add_compile_options(-fexceptions -sUSE_SDL=0 -mtail-call)
# Standard headers that this emscripten's libc++ lacks.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/include")
add_link_options(-fexceptions -sUSE_SDL=0)

function(zc_web_page)
    if(NOT TARGET zonecontrol)
        message(FATAL_ERROR "the web build expects the zonecontrol program target")
    endif()
    # The page, its script, the module and the packed resources, at the top of the build folder.
    # The page is our own file beside the script (emcc's page generation in Debian 3.1.6 stops
    # in its HTML minifier for optimised builds).
    set_target_properties(zonecontrol PROPERTIES
        SUFFIX ".js"
        RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
    configure_file("${ZC_WEB_PAGE}" "${CMAKE_BINARY_DIR}/zonecontrol.html" COPYONLY)
    # The resources keep the folder layout the game reads; the fonts go where FontLibrary looks
    # first, since the browser has no system fonts to fall back on.
    target_link_options(zonecontrol PRIVATE
        "SHELL:--preload-file ${ZC_RESOURCE_DIR}@/resources"
        "SHELL:--preload-file ${ZC_WEB_FONT_DIR}/DejaVuSans.ttf@/resources/Fonts/DejaVuSans.ttf"
        "SHELL:--preload-file ${ZC_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/resources/Fonts/DejaVuSans-Bold.ttf"
        -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=${ZC_WEB_INITIAL_MEMORY}
        # Helpers that SDL's browser code needs from emscripten's JavaScript library.
        "SHELL:--js-library ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/sdl_helpers.js"
        -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=zc_web_sdl_helpers
        # The store's folder in IndexedDB, sound on the first gesture, the page's query hooks.
        -lidbfs.js
        "SHELL:--pre-js ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/page_hooks.js"
        -sEXPORTED_FUNCTIONS=_main,_zc_web_query
        -sEXPORTED_RUNTIME_METHODS=ccall)
    # The frame loop runs as the browser's animation-frame callback (SdlApp::Run), so no
    # asyncify: it would not take the tail calls the timed sequences compile to.
    file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS "${ZC_RESOURCE_DIR}/*")
    set_property(TARGET zonecontrol APPEND PROPERTY LINK_DEPENDS
        "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/sdl_helpers.js"
        "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/page_hooks.js" ${resource_files})
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL zc_web_page)
