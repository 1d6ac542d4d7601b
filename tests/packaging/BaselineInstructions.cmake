# Fails unless the programs run on any x86-64 processor: no compile command asks for more than
# the baseline, and the population count instruction appears only in the functions chosen for
# processors that have it (named ...WithPopCnt).
#   cmake -DCOMPILE_COMMANDS=<compile_commands.json> -DOBJDUMP=<objdump>
#         -DPROGRAMS=<program|program> -DOPTIMIZED=<0|1> -P BaselineInstructions.cmake
# OPTIMIZED: the compiler turns the counts into the instruction only when it optimises, so
# an optimised build must also show that the chosen versions use it.
cmake_policy(VERSION 3.25)
file(READ "${COMPILE_COMMANDS}" commands)
string(REGEX MATCHALL "-m(popcnt|arch=[^ \"]*|sse4[^ \"]*|avx[^ \"]*|bmi[^ \"]*)" flags
       "${commands}")
if(flags)
    list(REMOVE_DUPLICATES flags)
    message(FATAL_ERROR "compile flags beyond the x86-64 baseline: ${flags}")
endif()

string(REPLACE "|" ";" programs "${PROGRAMS}")
set(chosen "")
foreach(program IN LISTS programs)
    execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn -C "${program}"
        OUTPUT_VARIABLE listing RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${OBJDUMP} cannot read ${program}")
    endif()
    # One entry per function: its heading line and its instructions.
    string(REGEX REPLACE "\n\n[0-9a-f]+ <" "\n\n@FUNCTION@<" listing "${listing}")
    string(REPLACE ";" "," listing "${listing}")
    string(REPLACE "@FUNCTION@" ";" functions "${listing}")
    foreach(function IN LISTS functions)
        if(function MATCHES "\tpopcnt")
            string(REGEX MATCH "^<[^\n]*>:" name "${function}")
            if(NOT name MATCHES "WithPopCnt")
                message(FATAL_ERROR "${program}: popcnt in a baseline function: ${name}")
            endif()
            list(APPEND chosen "${name}")
        endif()
    endforeach()
endforeach()
if(OPTIMIZED AND NOT chosen)
    message(FATAL_ERROR "no function counts with popcnt on processors that have it")
endif()
list(LENGTH chosen count)
message(STATUS "popcnt only in the ${count} versions chosen at run time")
