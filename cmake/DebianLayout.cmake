# Run by CPack on the staged files before they are packed, for what Debian's policy asks of a
# package beyond what `make install` does: a game's program lives in /usr/games (it still finds
# its resources in ../share/zonecontrol), stripped as Debian's tools strip it, with its debug
# symbols split off into zonecontrol-dbgsym_<version>_<arch>.ddeb beside the package; manual
# pages and changelogs are compressed, without names or times in the gzip header, and every
# time in both packages is the source's, so that they are the same from build to build.
set(zc_root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")

# CPack's DEB generator reads the time from the environment when it packs.
if(CPACK_ZC_SOURCE_DATE_EPOCH AND NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_ZC_SOURCE_DATE_EPOCH}")
endif()

function(zc_run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(failed)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} failed: ${out}")
    endif()
endfunction()

file(GLOB zc_programs "${zc_root}/usr/bin/*" "${zc_root}/bin/*")
set(zc_moved "")
foreach(program IN LISTS zc_programs)
    get_filename_component(bin "${program}" DIRECTORY)
    get_filename_component(name "${program}" NAME)
    get_filename_component(games "${bin}/../games" ABSOLUTE)
    file(MAKE_DIRECTORY "${games}")
    file(RENAME "${program}" "${games}/${name}")
    list(APPEND zc_moved "${games}/${name}")
endforeach()
foreach(bin "${zc_root}/usr/bin" "${zc_root}/bin")
    file(GLOB left "${bin}/*")
    if(IS_DIRECTORY "${bin}" AND NOT left)
        file(REMOVE_RECURSE "${bin}")
    endif()
endforeach()

# The debug symbols go to /usr/lib/debug/.build-id/<id>.debug of the dbgsym package, where
# debuggers look them up by the program's build id; the program is stripped of them and of
# the compiler's notes (.comment, .note), and links to its symbols by name and checksum.
find_program(zc_objcopy objcopy)
find_program(zc_strip strip)
find_program(zc_readelf readelf)
if(NOT zc_objcopy OR NOT zc_strip OR NOT zc_readelf)
    message(FATAL_ERROR "objcopy, strip and readelf (binutils) split the program's symbols off")
endif()
set(zc_dbgsym "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_NAME}-dbgsym")
file(REMOVE_RECURSE "${zc_dbgsym}")
set(zc_build_ids "")
foreach(program IN LISTS zc_moved)
    execute_process(COMMAND env LC_ALL=C ${zc_readelf} -n "${program}"
        OUTPUT_VARIABLE notes RESULT_VARIABLE failed ERROR_QUIET)
    if(failed OR NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
        message(FATAL_ERROR "${program} has no build id to file its debug symbols under")
    endif()
    list(APPEND zc_build_ids "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
    set(debug "${zc_dbgsym}/usr/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug")
    get_filename_component(folder "${debug}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    zc_run(${zc_objcopy} --only-keep-debug --compress-debug-sections "${program}" "${debug}")
    zc_run(${zc_strip} --remove-section=.comment --remove-section=.note "${program}")
    zc_run(${zc_objcopy} "--add-gnu-debuglink=${debug}" "${program}")
endforeach()

file(GLOB_RECURSE zc_staged "${zc_root}/*")
list(FILTER zc_staged INCLUDE REGEX
    "/share/man/man[1-9]/[^/]+\\.[1-9]$|/share/doc/zonecontrol/changelog$")
foreach(file IN LISTS zc_staged)
    zc_run(gzip -9nf "${file}")
endforeach()

# The dbgsym package, as Debian's own tools make one: its documentation is the game's.
find_program(zc_dpkg_deb dpkg-deb)
find_program(zc_dpkg dpkg)
if(NOT zc_build_ids)
    return()
endif()
if(NOT zc_dpkg_deb OR NOT zc_dpkg)
    message(STATUS "CPack: - no dbgsym package: dpkg-deb is not installed")
    return()
endif()
execute_process(COMMAND ${zc_dpkg} --print-architecture
    OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(package "${CPACK_PACKAGE_NAME}-dbgsym")
file(MAKE_DIRECTORY "${zc_dbgsym}/usr/share/doc" "${zc_dbgsym}/DEBIAN")
file(CREATE_LINK "${CPACK_PACKAGE_NAME}" "${zc_dbgsym}/usr/share/doc/${package}" SYMBOLIC)
file(GLOB_RECURSE debug_files RELATIVE "${zc_dbgsym}" "${zc_dbgsym}/usr/lib/*")
list(SORT debug_files)
set(sums "")
set(kilobytes 0)
foreach(file IN LISTS debug_files)
    file(MD5 "${zc_dbgsym}/${file}" sum)
    string(APPEND sums "${sum}  ${file}\n")
    file(SIZE "${zc_dbgsym}/${file}" bytes)
    math(EXPR kilobytes "${kilobytes} + (${bytes} + 1023) / 1024")
endforeach()
list(JOIN zc_build_ids " " build_ids)
file(WRITE "${zc_dbgsym}/DEBIAN/md5sums" "${sums}")
file(WRITE "${zc_dbgsym}/DEBIAN/control"
"Package: ${package}
Source: ${CPACK_PACKAGE_NAME}
Version: ${CPACK_PACKAGE_VERSION}
Auto-Built-Package: debug-symbols
Architecture: ${arch}
Maintainer: ${CPACK_PACKAGE_CONTACT}
Installed-Size: ${kilobytes}
Depends: ${CPACK_PACKAGE_NAME} (= ${CPACK_PACKAGE_VERSION})
Section: debug
Priority: optional
Description: debug symbols for ${CPACK_PACKAGE_NAME}
Build-Ids: ${build_ids}
")
# Every file and folder carries the source's time and the usual modes, whatever the umask;
# one compressor thread, as threads would cut the stream differently on another machine.
zc_run(find "${zc_dbgsym}" -type d -exec chmod 0755 {} +)
zc_run(find "${zc_dbgsym}" -type f -exec chmod 0644 {} +)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    zc_run(find "${zc_dbgsym}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +)
endif()
set(ddeb "${CPACK_PACKAGE_DIRECTORY}/${package}_${CPACK_PACKAGE_VERSION}_${arch}.ddeb")
zc_run(${zc_dpkg_deb} --root-owner-group -Zxz --threads-max=1 --build "${zc_dbgsym}" "${ddeb}")
message(STATUS "CPack: - package: ${ddeb} generated.")
