# Takes the metadata's screenshot: the game under Xvfb in a phone-sized window replays
# screenshots/match.script (through the consent question and the match setup to four bots
# playing) and writes the last frame.
#   cmake -DZC_GAME=<program> -DZC_SHOT=<png> -DZC_DATA=<data folder> [-DZC_RESOURCES=<folder>] \
#         -P TakeScreenshot.cmake
# The `screenshot` target (cmake/Install.cmake) writes packaging/screenshots/match.png; the
# install test takes one of its own and checks that it shows a match board.
foreach(required ZC_GAME ZC_SHOT ZC_DATA)
    if(NOT ${required})
        message(FATAL_ERROR "TakeScreenshot.cmake needs -D${required}=...")
    endif()
endforeach()
find_program(xvfb_run xvfb-run REQUIRED)
# A fresh data folder: the consent question comes only on a first start.
file(REMOVE_RECURSE "${ZC_DATA}")
set(resources "")
if(ZC_RESOURCES)
    set(resources --resources ${ZC_RESOURCES})
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
            ${xvfb_run} -a -s "-screen 0 1280x1024x24"
            ${ZC_GAME} --window 540x960 --seed 3
            --script ${CMAKE_CURRENT_LIST_DIR}/screenshots/match.script --frames 4200
            --screenshot ${ZC_SHOT} --data-dir ${ZC_DATA} ${resources}
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "The game could not take the screenshot (${failed})")
endif()
