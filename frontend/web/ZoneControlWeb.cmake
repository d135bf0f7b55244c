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
set(ZC_WEB_OPTIMIZE "-O3" CACHE STRING
    "How a Release page's code is optimised, compiled and linked: -O3, -O2, -Os or -Oz")

if(NOT ZC_WEB_PREFIX OR NOT EXISTS "${ZC_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "ZC_WEB_PREFIX must name the folder scripts/web/build-deps.sh prints")
endif()
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(NOT EXISTS "${ZC_WEB_FONT_DIR}/${font}")
        message(FATAL_ERROR "${ZC_WEB_FONT_DIR}/${font} is missing (package fonts-dejavu-core)")
    endif()
endforeach()

# The tools that make the packed resources lighter (scripts/web/stage_resources.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(tool pyftsubset ttx oggenc)
    find_program(ZC_WEB_TOOL_${tool} ${tool})
    if(NOT ZC_WEB_TOOL_${tool})
        message(FATAL_ERROR "${tool} is missing (packages fonttools and vorbis-tools)")
    endif()
endforeach()

# Optimised for speed: the smaller levels cost frame time on a slow CPU (-O2 a tenth more
# work per frame for 4% less gzip and under 1% less brotli, -Os and -Oz half as much again
# for 2% and 11% less gzip), and the page keeps within its budget at -O3. The link gets the
# same level, and emcc's binaryen pass with it.
set(CMAKE_CXX_FLAGS_RELEASE "${ZC_WEB_OPTIMIZE} -DNDEBUG")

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
    # The resources keep the folder layout the game reads, staged lighter: long sounds as Ogg
    # Vorbis, the fonts (where FontLibrary looks first, since the browser has no system fonts
    # to fall back on) cut down to the characters the game draws.
    set(staged "${CMAKE_BINARY_DIR}/page-resources")
    set(stamp "${CMAKE_BINARY_DIR}/page-resources.stamp")
    file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS "${ZC_RESOURCE_DIR}/*")
    set(scripts "${CMAKE_SOURCE_DIR}/scripts/web")
    add_custom_command(OUTPUT "${stamp}"
        COMMAND Python3::Interpreter "${scripts}/stage_resources.py" "${ZC_RESOURCE_DIR}"
                "${ZC_WEB_FONT_DIR}" "${staged}"
        COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
        DEPENDS ${resource_files} "${scripts}/stage_resources.py" "${scripts}/subset_fonts.py"
                "${scripts}/font_characters.py" "${ZC_WEB_FONT_DIR}/DejaVuSans.ttf"
                "${ZC_WEB_FONT_DIR}/DejaVuSans-Bold.ttf"
        COMMENT "Staging the page's resources (Ogg sounds, subset fonts)"
        VERBATIM)
    add_custom_target(zc_web_resources DEPENDS "${stamp}")
    add_dependencies(zonecontrol zc_web_resources)
    target_link_options(zonecontrol PRIVATE
        "SHELL:--preload-file ${staged}@/resources"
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
    set_property(TARGET zonecontrol APPEND PROPERTY LINK_DEPENDS
        "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/sdl_helpers.js"
        "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/page_hooks.js" "${stamp}")
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL zc_web_page)
