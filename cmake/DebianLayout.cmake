# Run by CPack on the staged files before they are packed, for what Debian's policy asks of a
# package beyond what `make install` does: a game's program lives in /usr/games (it still finds
# its resources in ../share/zonecontrol), and manual pages and changelogs are compressed,
# without names or times in the gzip header so the package is the same from build to build.
set(zc_root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
file(GLOB zc_programs "${zc_root}/usr/bin/*" "${zc_root}/bin/*")
foreach(program IN LISTS zc_programs)
    get_filename_component(bin "${program}" DIRECTORY)
    get_filename_component(name "${program}" NAME)
    file(MAKE_DIRECTORY "${bin}/../games")
    file(RENAME "${program}" "${bin}/../games/${name}")
endforeach()
foreach(bin "${zc_root}/usr/bin" "${zc_root}/bin")
    file(GLOB left "${bin}/*")
    if(IS_DIRECTORY "${bin}" AND NOT left)
        file(REMOVE_RECURSE "${bin}")
    endif()
endforeach()

file(GLOB_RECURSE zc_staged "${zc_root}/*")
list(FILTER zc_staged INCLUDE REGEX
    "/share/man/man[1-9]/[^/]+\\.[1-9]$|/share/doc/zonecontrol/changelog$")
foreach(file IN LISTS zc_staged)
    execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip could not compress ${file}")
    endif()
endforeach()
