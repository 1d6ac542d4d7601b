# Runs one of the programs as a user would and checks what --help, --version and an
# unknown option print and return.
#   cmake -DPROGRAM=<path> -DNAME=<program name> -DVERSION=<project version> -P CommandLineManners.cmake
# --help and --version run without any display, as they must work over a bare terminal.
cmake_policy(VERSION 3.25)
foreach(variable PROGRAM NAME VERSION)
    if(NOT ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

set(failures "")

function(run_program)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ARGN}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(status "${status}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

function(fail message)
    set(failures "${failures}${message}\n" PARENT_SCOPE)
endfunction()

set(no_display --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)

run_program(${no_display} ${PROGRAM} --help)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
    fail("--help: status ${status}, stderr: ${err}")
endif()
if(NOT out MATCHES "^usage: ${NAME} " OR NOT out MATCHES "--version")
    fail("--help: stdout is not the usage listing --version: ${out}")
endif()

run_program(${no_display} ${PROGRAM} --version)
string(REPLACE "." "[.]" version_pattern "${VERSION}")
if(NOT status EQUAL 0 OR NOT out MATCHES "^${NAME} ${version_pattern} [(]Qt 6[.][0-9]+[.][0-9]+[)]\n$")
    fail("--version: status ${status}, stdout: ${out}")
endif()

run_program(${no_display} ${PROGRAM} --no-such-option)
if(NOT status EQUAL 2 OR NOT out STREQUAL "")
    fail("unknown option: status ${status}, stdout: ${out}")
endif()
if(NOT err MATCHES "^${NAME}: unknown option --no-such-option\nusage: ${NAME} [^\n]*\n[^\n]*${NAME} --help")
    fail("unknown option: stderr lacks the error, the usage line or the hint: ${err}")
endif()

if(failures)
    message(FATAL_ERROR "${NAME}:\n${failures}")
endif()
message(STATUS "${NAME}: --help, --version and an unknown option behave")
