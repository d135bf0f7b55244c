# Removes every file that the last install listed in its manifest, under $DESTDIR as the
# install was, then the folders of the game's own that this leaves empty. Folders shared with
# other programs (bin/, share/applications/, the icon theme) stay.
#   [DESTDIR=<staging>] cmake -DZC_MANIFEST=<build>/install_manifest.txt -P Uninstall.cmake
if(NOT EXISTS "${ZC_MANIFEST}")
    message(FATAL_ERROR "Nothing to uninstall: ${ZC_MANIFEST} is missing (install first)")
endif()

file(STRINGS "${ZC_MANIFEST}" installed)
list(TRANSFORM installed PREPEND "$ENV{DESTDIR}")
set(removed 0)
set(folders "")
foreach(file IN LISTS installed)
    if(IS_SYMLINK "${file}" OR EXISTS "${file}")
        file(REMOVE "${file}")
        math(EXPR removed "${removed} + 1")
    endif()
    get_filename_component(folder "${file}" DIRECTORY)
    list(APPEND folders "${folder}")
endforeach()

# Deepest first, so a folder is emptied of its subfolders before it is looked at.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    while(folder MATCHES "/share/(doc/)?zonecontrol(/|$)" AND IS_DIRECTORY "${folder}")
        file(GLOB left "${folder}/*" "${folder}/.*")
        if(left)
            break()
        endif()
        file(REMOVE_RECURSE "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()
message(STATUS "Uninstalled ${removed} files listed in ${ZC_MANIFEST}")
