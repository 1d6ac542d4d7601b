# Builds the Debian package, unpacks it into a temporary root as dpkg would install it, and
# checks what a user gets: both programs run from there, the desktop entry, the AppStream
# metainfo and the MIME types validate, the icon and the man page are in place.
#   cmake -DCPACK_CONFIG=<build>/CPackConfig.cmake -DWORK_DIR=<folder> -DVERSION=<version>
#         -P PackageTest.cmake
cmake_policy(VERSION 3.25)
foreach(variable CPACK_CONFIG WORK_DIR VERSION)
    if(NOT ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command}: status ${status}\n${out}\n${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
run(${CMAKE_CPACK_COMMAND} -G DEB --config "${CPACK_CONFIG}" -B "${WORK_DIR}/out")
file(GLOB packages "${WORK_DIR}/out/*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb, found: ${packages}")
endif()

run(dpkg-deb --field "${packages}" Depends)
foreach(dependency libqt6widgets6 libqt6svg6 qt6-qpa-plugins)
    if(NOT out MATCHES "${dependency}")
        message(FATAL_ERROR "the package does not depend on ${dependency}: ${out}")
    endif()
endforeach()

set(root "${WORK_DIR}/root")
run(dpkg -x "${packages}" "${root}")
set(usr "${root}/usr")
foreach(file bin/tavrin bin/tavrin-cli share/applications/org.tavrin.Tavrin.desktop
        share/metainfo/org.tavrin.Tavrin.metainfo.xml
        share/icons/hicolor/scalable/apps/tavrin.svg share/man/man1/tavrin-cli.1 share/man/man1/tavrin.1
        share/mime/packages/tavrin-gene-sets.xml share/doc/tavrin/examples/cell_cycle.txt)
    if(NOT EXISTS "${usr}/${file}")
        message(FATAL_ERROR "the package lacks /usr/${file}")
    endif()
endforeach()

string(REPLACE "." "[.]" version_pattern "${VERSION}")
foreach(program tavrin-cli tavrin)
    run(${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=QT_QPA_PLATFORM
        "${usr}/bin/${program}" --version)
    if(NOT out MATCHES "^${program} ${version_pattern} [(]Qt 6")
        message(FATAL_ERROR "installed ${program} --version printed: ${out}")
    endif()
endforeach()

run(desktop-file-validate "${usr}/share/applications/org.tavrin.Tavrin.desktop")
file(READ "${usr}/share/applications/org.tavrin.Tavrin.desktop" desktop_entry)
string(REGEX MATCH "\nMimeType=[^\n]*" mime_types "${desktop_entry}")
foreach(type text/plain text/csv)
    if(NOT mime_types MATCHES "[=;]${type};")
        message(FATAL_ERROR "the desktop entry does not open ${type}: ${mime_types}")
    endif()
endforeach()
run(appstreamcli validate --no-net "${usr}/share/metainfo/org.tavrin.Tavrin.metainfo.xml")
# man reports mistakes in a page as warnings on stderr, with status 0.
foreach(page tavrin tavrin-cli)
    run(${CMAKE_COMMAND} -E env MANWIDTH=80 man --warnings -l "${usr}/share/man/man1/${page}.1")
    if(NOT err STREQUAL "")
        message(FATAL_ERROR "man ${page}.1: ${err}")
    endif()
endforeach()

# The MIME database built from the package's definitions knows both gene-set types.
file(COPY "${usr}/share/mime/packages" DESTINATION "${WORK_DIR}/mime")
run(update-mime-database "${WORK_DIR}/mime")
foreach(type x-gmt x-gmx)
    if(NOT EXISTS "${WORK_DIR}/mime/text/${type}.xml")
        message(FATAL_ERROR "update-mime-database did not define text/${type}")
    endif()
endforeach()
message(STATUS "package: ${packages}")
