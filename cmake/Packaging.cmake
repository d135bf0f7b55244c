# `cmake --build <build> --target package` (the Makefile's `make package`): a Debian package of
# what the install rules put in place, under /usr, for the games section, with the program's
# debug symbols in a package of their own (zonecontrol-dbgsym_<version>_<arch>.ddeb). Built
# in a folder set up by packaging/PackageBuild.cmake, it carries Debian's hardening flags and
# no path of the machine it was built on, and two builds of one tree give the same bytes.
if(CMAKE_CROSSCOMPILING)
    return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zonecontrol)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zone Control developers")
set(CPACK_PACKAGE_CONTACT "Zone Control developers <maintainers@zonecontrol.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "territory game for two to four players on one device")
# The long description, each line as Debian's control file wants it (no semicolons: CMake
# would read them as list separators).
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Zone Control is a turn-based territory game for two to four players on one\n"
    "device, humans taking turns and computer players alike. Each turn two dice\n"
    "give the width and the height of a rectangle that is laid next to the ground\n"
    "already held. Whoever has no room for it loses a life.\n"
    "\n"
    "Without a display, computer players play a match in the terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZC_HOMEPAGE})
# DebianLayout.cmake strips the program as it splits the symbols off (CPack's own dbgsym
# package would list the build folder's paths in its checksums).
set(CPACK_STRIP_FILES OFF)
# For DebianLayout.cmake: the time the package's files carry (cmake/Install.cmake).
set(CPACK_ZC_SOURCE_DATE_EPOCH "${ZC_SOURCE_DATE_EPOCH}")

# The libraries the program links, as dpkg-shlibdeps reads them from the binary, when it is
# present (Debian's dpkg-dev); else the names they have in Debian 12. The font is read at run
# time, so no tool can find it.
find_program(ZC_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZC_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libc6, libgcc-s1, libstdc++6, libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0, libsqlite3-0, fonts-dejavu-core")
endif()

# The program in /usr/games, manual pages and changelog compressed, sections Debian's tools
# drop dropped: Debian's layout, which `make install` need not follow.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianLayout.cmake)

include(CPack)
