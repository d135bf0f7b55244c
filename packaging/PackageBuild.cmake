# The settings of a build folder for Debian's package, read before the project is configured:
#   cmake -S . -B build-package -C packaging/PackageBuild.cmake
#   cmake --build build-package --target package
# Debian's hardening flags from dpkg-buildflags (stack protector, fortified functions, full
# RELRO with immediate binding; PIE is the compiler's default), every path of this machine
# mapped away in what the compiler writes, and the game alone: no tests, no benchmarks, and a
# program that never looks for resources in the source tree (ZC_PACKAGE_BUILD).
get_filename_component(zc_source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "")
set(ZC_BUILD_TESTS OFF CACHE BOOL "")
set(ZC_BUILD_BENCH OFF CACHE BOOL "")
set(ZC_SANITIZE OFF CACHE BOOL "")
set(ZC_PACKAGE_BUILD ON CACHE BOOL "")

# dpkg-buildflags maps the folder it runs in (the source) to "."; without it, the same flags.
set(zc_flags "")
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    set(zc_${kind} "")
endforeach()
find_program(zc_buildflags dpkg-buildflags)
if(zc_buildflags)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${zc_buildflags} --get ${kind}
            WORKING_DIRECTORY "${zc_source}"
            OUTPUT_VARIABLE zc_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE)
    endforeach()
else()
    set(zc_CPPFLAGS "-D_FORTIFY_SOURCE=2")
    set(zc_CXXFLAGS "-g -O2 -ffile-prefix-map=${zc_source}=. -fstack-protector-strong -Wformat -Werror=format-security")
    set(zc_LDFLAGS "-Wl,-z,relro -Wl,-z,now")
endif()
# The build folder too (its staged headers, its generated sources); later maps win.
set(CMAKE_CXX_FLAGS "${zc_CPPFLAGS} ${zc_CXXFLAGS} -ffile-prefix-map=${CMAKE_BINARY_DIR}=."
    CACHE STRING "")
set(CMAKE_EXE_LINKER_FLAGS "${zc_LDFLAGS}" CACHE STRING "")
