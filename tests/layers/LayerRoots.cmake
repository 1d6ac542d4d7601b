# Fails unless a library's include directories reach exactly the layers it may use.
#   cmake -DCOMPILER=<c++> -DINCLUDES=<dir|dir|...> -DEXPECTED=<layer|layer|...>
#         -DPROBE=<LayerProbe.cpp> -P LayerRoots.cmake
cmake_policy(VERSION 3.25)
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" expected "${EXPECTED}")
set(flags "")
foreach(dir IN LISTS includes)
    list(APPEND flags "-I${dir}")
endforeach()
execute_process(COMMAND "${COMPILER}" -std=c++20 -E -P ${flags} "${PROBE}"
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the probe does not preprocess: ${errors}")
endif()
string(REGEX MATCHALL "layer [a-z]+" found "${output}")
list(TRANSFORM found REPLACE "layer " "")
if(NOT found STREQUAL expected)
    message(FATAL_ERROR "reaches the layers '${found}', may reach '${expected}'")
endif()
message(STATUS "reaches exactly ${found}")
