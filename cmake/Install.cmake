# Installed the way desktop games are: `cmake --install <build>` (the Makefile's `make install`)
# puts the program in bin/, its resources in share/zonecontrol/, and the desktop entry, icons,
# AppStream metadata and manual page where desktops and `man` look, under CMAKE_INSTALL_PREFIX
# (/usr/local unless told otherwise); DESTDIR is honoured. The `uninstall` target removes what
# the last install put in place.
if(CMAKE_CROSSCOMPILING)
    # The browser build ships a page, not an installation.
    return()
endif()

include(GNUInstallDirs)

set(ZC_APP_ID "org.zonecontrol.ZoneControl" CACHE STRING
    "The game's id for desktops and software centres (names its desktop entry and icon)")
set(ZC_HOMEPAGE "https://zonecontrol.example" CACHE STRING
    "The game's web site; its screenshots/ folder publishes packaging/screenshots/")
set(ZC_LICENSE "LicenseRef-proprietary" CACHE STRING "The game's licence as an SPDX expression")

set(ZC_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(ZC_PACKAGING_BUILD_DIR ${PROJECT_BINARY_DIR}/packaging)
set(ZC_ICON_SIZES 48 64 128 256 512)

# The source tree's resources serve only programs inside this build folder: an installed copy
# never falls back on the developer's checkout, so a broken installation shows as one.
set_property(SOURCE ${PROJECT_SOURCE_DIR}/platform/Resources.cpp TARGET_DIRECTORY zc_platform
    APPEND PROPERTY COMPILE_DEFINITIONS "ZC_BUILD_DIR=\"${PROJECT_BINARY_DIR}\"")

install(TARGETS zonecontrol RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${ZC_RESOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zonecontrol)

configure_file(${ZC_PACKAGING_DIR}/zonecontrol.desktop.in
    ${ZC_PACKAGING_BUILD_DIR}/${ZC_APP_ID}.desktop @ONLY)
configure_file(${ZC_PACKAGING_DIR}/zonecontrol.metainfo.xml.in
    ${ZC_PACKAGING_BUILD_DIR}/${ZC_APP_ID}.metainfo.xml @ONLY)
install(FILES ${ZC_PACKAGING_BUILD_DIR}/${ZC_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZC_PACKAGING_BUILD_DIR}/${ZC_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The art generator draws the icons into packaging/icons/ (`cmake --build <build> --target art`).
foreach(size IN LISTS ZC_ICON_SIZES)
    install(FILES ${ZC_PACKAGING_DIR}/icons/${size}x${size}/zonecontrol.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${ZC_APP_ID}.png)
endforeach()
install(FILES ${ZC_PACKAGING_DIR}/copyright ${ZC_PACKAGING_DIR}/changelog
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zonecontrol)

# The manual page is the program's own --help and --version, laid out by help2man, with the
# description, files and environment from packaging/zonecontrol.h2m.
find_program(ZC_HELP2MAN help2man)
if(ZC_HELP2MAN)
    set(ZC_MANPAGE ${ZC_PACKAGING_BUILD_DIR}/zonecontrol.6)
    add_custom_command(OUTPUT ${ZC_MANPAGE}
        # A sanitized build would report the program's leaks at exit and fail the page.
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                ${ZC_HELP2MAN} --section 6 --no-info
                --name "a territory game for two to four players on one device"
                --include ${ZC_PACKAGING_DIR}/zonecontrol.h2m
                --output ${ZC_MANPAGE} $<TARGET_FILE:zonecontrol>
        DEPENDS zonecontrol ${ZC_PACKAGING_DIR}/zonecontrol.h2m
        COMMENT "Writing the manual page from zonecontrol --help"
        VERBATIM)
    add_custom_target(zc_manpage ALL DEPENDS ${ZC_MANPAGE})
    install(FILES ${ZC_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
    message(STATUS "help2man not found: no manual page is installed")
endif()

# The metadata's screenshot is taken by the game itself: four bots playing in a phone-sized
# window. It is committed in packaging/screenshots/; this retakes it (about a minute).
find_program(ZC_XVFB_RUN xvfb-run)
if(ZC_XVFB_RUN)
    set(zc_screenshot_data ${ZC_PACKAGING_BUILD_DIR}/screenshot-data)
    add_custom_target(screenshot
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${zc_screenshot_data}
        COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
                ${ZC_XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                $<TARGET_FILE:zonecontrol> --window 540x960 --seed 3
                --script ${ZC_PACKAGING_DIR}/screenshots/match.script --frames 4200
                --screenshot ${ZC_PACKAGING_DIR}/screenshots/match.png
                --data-dir ${zc_screenshot_data}
        DEPENDS zonecontrol
        COMMENT "Retaking packaging/screenshots/match.png under Xvfb"
        VERBATIM)
endif()

add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DZC_MANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
            -P ${CMAKE_CURRENT_LIST_DIR}/Uninstall.cmake
    COMMENT "Removing what the last install put in place"
    VERBATIM)
