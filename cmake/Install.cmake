# Installed the way desktop games are: `cmake --install <build>` (the Makefile's `make install`)
# puts the program in bin/, its resources in share/zonecontrol/, and the desktop entry, icons,
# AppStream metadata, manual page and bash completion where desktops, `man` and bash look,
# under CMAKE_INSTALL_PREFIX (/usr/local unless told otherwise); DESTDIR is honoured. The
# `uninstall` target removes what the installs into one DESTDIR put in place.
if(CMAKE_CROSSCOMPILING)
    # The browser build ships a page, not an installation.
    return()
endif()

include(GNUInstallDirs)

set(ZC_APP_ID "org.zonecontrol.ZoneControl" CACHE STRING
    "The game's id for desktops and software centres (names its desktop entry and icon)")
set(ZC_HOMEPAGE "https://zonecontrol.example" CACHE STRING
    "The game's web site; its screenshots/ folder publishes packaging/screenshots/")
# The game's licence as an SPDX expression (LICENSE); not a choice of the build.
set(ZC_LICENSE "MIT")
# Set by packaging/PackageBuild.cmake: see the resources' search below.
option(ZC_PACKAGE_BUILD "A build for a package: no build or source path in its program" OFF)

set(ZC_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(ZC_PACKAGING_BUILD_DIR ${PROJECT_BINARY_DIR}/packaging)
set(ZC_ICON_SIZES 48 64 128 256 512)

# The source tree's resources serve only programs inside this build folder: an installed copy
# never falls back on the developer's checkout, so a broken installation shows as one. A
# package build has no such programs to serve, and keeps both paths out of its program.
if(ZC_PACKAGE_BUILD)
    # Options follow the definitions on the compiler's command line, so this undoes them.
    set_property(SOURCE ${PROJECT_SOURCE_DIR}/platform/Resources.cpp TARGET_DIRECTORY zc_platform
        APPEND PROPERTY COMPILE_OPTIONS -UZC_RESOURCE_DIR)
else()
    set_property(SOURCE ${PROJECT_SOURCE_DIR}/platform/Resources.cpp TARGET_DIRECTORY zc_platform
        APPEND PROPERTY COMPILE_DEFINITIONS "ZC_BUILD_DIR=\"${PROJECT_BINARY_DIR}\"")
endif()

# The time the generated files (the manual page, the package) carry, so that two builds of
# one tree are the same to the byte: $SOURCE_DATE_EPOCH when set, else the last commit's time.
set(ZC_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(NOT ZC_SOURCE_DATE_EPOCH)
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
            OUTPUT_VARIABLE ZC_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
endif()
if(NOT ZC_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(STATUS "No SOURCE_DATE_EPOCH and no commit: the manual page and package carry the build's time")
    set(ZC_SOURCE_DATE_EPOCH "")
endif()
set(zc_dated ${CMAKE_COMMAND} -E env)
if(ZC_SOURCE_DATE_EPOCH)
    list(APPEND zc_dated SOURCE_DATE_EPOCH=${ZC_SOURCE_DATE_EPOCH})
endif()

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
# The copyright file holds the licence (LICENSE) in Debian's machine-readable form.
install(FILES ${ZC_PACKAGING_DIR}/copyright ${ZC_PACKAGING_DIR}/changelog
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zonecontrol)

# The bash completion, written from the option table by zc_bash_completion (apps/).
set(ZC_COMPLETION ${ZC_PACKAGING_BUILD_DIR}/zonecontrol.bash-completion)
add_custom_command(OUTPUT ${ZC_COMPLETION}
    COMMAND zc_bash_completion ${ZC_COMPLETION}
    DEPENDS zc_bash_completion
    COMMENT "Writing the bash completion from the option table"
    VERBATIM)
add_custom_target(zc_completion ALL DEPENDS ${ZC_COMPLETION})
install(FILES ${ZC_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
    RENAME zonecontrol)

# The manual page is the program's own --help and --version, laid out by help2man, with the
# description, files, environment and examples from packaging/zonecontrol.h2m.
find_program(ZC_HELP2MAN help2man)
if(ZC_HELP2MAN)
    set(ZC_MANPAGE ${ZC_PACKAGING_BUILD_DIR}/zonecontrol.6)
    add_custom_command(OUTPUT ${ZC_MANPAGE}
        # A sanitized build would report the program's leaks at exit and fail the page; the
        # page's date is the source's, not the build's.
        COMMAND ${zc_dated} ASAN_OPTIONS=detect_leaks=0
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
# window, driven through the menus by the names of their buttons. It is committed in
# packaging/screenshots/; this retakes it (about a minute).
find_program(ZC_XVFB_RUN xvfb-run)
if(ZC_XVFB_RUN)
    add_custom_target(screenshot
        COMMAND ${CMAKE_COMMAND} -DZC_GAME=$<TARGET_FILE:zonecontrol>
                -DZC_SHOT=${ZC_PACKAGING_DIR}/screenshots/match.png
                -DZC_DATA=${ZC_PACKAGING_BUILD_DIR}/screenshot-data -DZC_RESOURCES=${ZC_RESOURCE_DIR}
                -P ${ZC_PACKAGING_DIR}/TakeScreenshot.cmake
        DEPENDS zonecontrol
        COMMENT "Retaking packaging/screenshots/match.png under Xvfb"
        VERBATIM)
endif()

# Every install also records what it put in place in a manifest of its own DESTDIR and prefix
# (CMake's install_manifest.txt holds only the last install's), so that installs into two
# staging folders can each be undone. Last, so that it sees every file.
set(ZC_MANIFESTS ${PROJECT_BINARY_DIR}/install-manifests)
install(CODE "
    set(zc_destdir \"\$ENV{DESTDIR}\")
    if(zc_destdir)
        get_filename_component(zc_destdir \"\${zc_destdir}\" ABSOLUTE)
    endif()
    string(MD5 zc_key \"\${zc_destdir}\\n\${CMAKE_INSTALL_PREFIX}\")
    set(zc_manifest \"${ZC_MANIFESTS}/\${zc_key}.txt\")
    set(zc_files \${CMAKE_INSTALL_MANIFEST_FILES})
    # A file an earlier install into the same place left stays listed until uninstalled.
    if(EXISTS \"\${zc_manifest}\")
        file(STRINGS \"\${zc_manifest}\" zc_listed REGEX \"^/\")
        list(APPEND zc_files \${zc_listed})
        list(REMOVE_DUPLICATES zc_files)
    endif()
    list(SORT zc_files)
    list(JOIN zc_files \"\\n\" zc_text)
    # CPack's staging folder is its own to clear.
    if(NOT zc_destdir MATCHES \"/_CPack_Packages/\")
        file(WRITE \"\${zc_manifest}\"
            \"# DESTDIR=\${zc_destdir}\\n# prefix=\${CMAKE_INSTALL_PREFIX}\\n\${zc_text}\\n\")
    endif()
")

add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DZC_MANIFESTS=${ZC_MANIFESTS}
            -P ${CMAKE_CURRENT_LIST_DIR}/Uninstall.cmake
    COMMENT "Removing what the installs into $DESTDIR put in place"
    VERBATIM)
