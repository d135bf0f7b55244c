# The libFuzzer targets. scripts/fuzz.sh configures the whole tree with clang in a folder of
# its own and names this file as CMAKE_PROJECT_INCLUDE; the regular build never reads it.
# The game's folder libraries are built with coverage instrumentation, and each target links
# only the library holding its reader: static libraries bring in just the objects it reaches.
if(DEFINED zc_fuzz_included)
    return()
endif()
set(zc_fuzz_included ON)

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

function(zc_fuzz_target name source)
    add_executable(${name}_fuzz ${CMAKE_SOURCE_DIR}/tests/fuzz/${source})
    target_link_libraries(${name}_fuzz PRIVATE ${ARGN})
    target_include_directories(${name}_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY zc_fuzz_targets ${name}_fuzz)
endfunction()

# Run once every folder library exists.
function(zc_add_fuzz_targets)
    zc_fuzz_target(language_tables LanguageTableFuzz.cpp zc_localization)
    zc_fuzz_target(int_list IntListFuzz.cpp zc_core)
    zc_fuzz_target(game_progress GameProgressFuzz.cpp zc_core)
    zc_fuzz_target(level_progress LevelProgressFuzz.cpp zc_core)
    zc_fuzz_target(statistics StatisticsFuzz.cpp zc_core)
    zc_fuzz_target(ads_settings AdsSettingsFuzz.cpp zc_ads)
    zc_fuzz_target(input_script InputScriptFuzz.cpp zc_frontend_sdl)
    zc_fuzz_target(command_line CommandLineFuzz.cpp zc_apps)
    zc_fuzz_target(media_headers MediaHeadersFuzz.cpp zc_platform)
    zc_fuzz_target(match_state MatchStateFuzz.cpp zc_model zc_platform)
    zc_fuzz_target(records RecordsFuzz.cpp zc_scenes)
    get_property(targets GLOBAL PROPERTY zc_fuzz_targets)
    add_custom_target(fuzz_targets DEPENDS ${targets})
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zc_add_fuzz_targets)
