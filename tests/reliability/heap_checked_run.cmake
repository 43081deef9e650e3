# Runs a test program under Wine's own heap checking (the test's WINEDEBUG
# holds warn+heap) and fails when the program fails, when a fault nobody
# handled ended it, or on any heap warning or error of Wine's but one: an
# allocation of a size that cannot be had ("Could not allocate"), which the
# hostile sweep asks for on purpose (text lengths near 2 GiB, answered with
# error 182), is no fault of the heap.
#   -DWINE=... -DEXE=program.exe [-DFILTER=gtest filter]
cmake_minimum_required(VERSION 3.20)
set(arguments "")
if(DEFINED FILTER)
    set(arguments --gtest_filter=${FILTER})
endif()
execute_process(COMMAND ${WINE} ${EXE} ${arguments}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
message("${output}${errors}")
string(REGEX MATCHALL "[^\n]*(warn|err):heap:[^\n]*" heap_lines "${output}\n${errors}")
list(FILTER heap_lines EXCLUDE REGEX ":allocate_region Could not allocate ")
if(heap_lines)
    list(JOIN heap_lines "\n  " shown)
    message(FATAL_ERROR "Wine's heap checking reported:\n  ${shown}")
endif()
if("${output}${errors}" MATCHES "wine: Unhandled")
    message(FATAL_ERROR "a fault nobody handled ended ${EXE}")
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${EXE} failed (exit status ${status})")
endif()
