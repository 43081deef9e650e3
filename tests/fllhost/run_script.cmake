# Runs fllhost.exe on one script and checks what it printed on standard
# output and the exit code.
#   -DWINE=... -DEXE=fllhost.exe -DSCRIPT=x.prg -DACTUAL=x.actual and either
#   -DEXPECTED=x.out   the whole output, compared exactly, or
#   -DPATTERNS=x.lines one regular expression a line, each matching a later
#                      output line than the one before; "!regex": no line
#                      from there on matches; "#": a comment.
#   -DEXPECTED_ERRORS=x.err  also standard error, compared exactly.
# The script's own header lines set the rest:
#   * options: --stop-on-error     options given to fllhost before the script
#   * exit: 1                      the exit code expected (0 when not given)
# A .args file instead of a script holds fllhost's whole argument list, one
# argument a line ("# exit: N" and other "#" lines aside).
if(SCRIPT MATCHES "\\.args$")
    file(STRINGS ${SCRIPT} argument_lines)
    set(arguments "")
    set(expected_exit 0)
    foreach(line ${argument_lines})
        if(line MATCHES "^# exit: ([0-9]+)")
            set(expected_exit ${CMAKE_MATCH_1})
        elseif(NOT line MATCHES "^#")
            list(APPEND arguments "${line}")
        endif()
    endforeach()
else()
    set(arguments ${SCRIPT})
endif()

cmake_minimum_required(VERSION 3.20)

file(STRINGS ${SCRIPT} option_lines REGEX "^\\* options: ")
set(options "")
foreach(line ${option_lines})
    string(REGEX REPLACE "^\\* options: " "" line "${line}")
    separate_arguments(words UNIX_COMMAND "${line}")
    list(APPEND options ${words})
endforeach()
if(NOT DEFINED expected_exit)
    set(expected_exit 0)
endif()
file(STRINGS ${SCRIPT} exit_line LIMIT_COUNT 1 REGEX "^\\* exit: [0-9]+")
if(exit_line)
    string(REGEX REPLACE "^\\* exit: ([0-9]+).*" "\\1" expected_exit "${exit_line}")
endif()

execute_process(COMMAND ${WINE} ${EXE} ${options} ${arguments}
    OUTPUT_VARIABLE actual
    ERROR_VARIABLE errors
    RESULT_VARIABLE exit_code
    TIMEOUT 100)
# Full paths name folders of this machine, which the expected output cannot
# know: under Wine the folder of fllhost.exe (Z:\...\build\) is written
# <build>\ and the current folder, where the test runs, <here>\.
get_filename_component(exe_folder ${EXE} DIRECTORY)
foreach(pair "${exe_folder};<build>" "${CMAKE_CURRENT_BINARY_DIR};<here>")
    list(GET pair 0 folder)
    list(GET pair 1 placeholder)
    string(REPLACE "/" "\\" windows_folder "Z:${folder}\\")
    string(REPLACE "${windows_folder}" "${placeholder}\\" actual "${actual}")
    string(REPLACE "${windows_folder}" "${placeholder}\\" errors "${errors}")
endforeach()
file(WRITE ${ACTUAL} "${actual}")

set(failures "")
if(NOT "${exit_code}" STREQUAL "${expected_exit}")
    string(APPEND failures "exit code ${exit_code}, expected ${expected_exit}\n")
endif()

# Appends to `failures` when the text differs from the file's content.
function(compare_exactly what text expected_file)
    file(READ ${expected_file} expected)
    if(NOT "${text}" STREQUAL "${expected}")
        string(APPEND failures "${what} differs from ${expected_file}:\n"
            "---- expected\n${expected}---- actual\n${text}----\n")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
endfunction()

if(DEFINED EXPECTED_ERRORS)
    compare_exactly("standard error" "${errors}" ${EXPECTED_ERRORS})
endif()

if(DEFINED EXPECTED)
    compare_exactly("the output" "${actual}" ${EXPECTED})
else()
    file(STRINGS ${PATTERNS} patterns)
    string(REPLACE ";" "\\;" escaped "${actual}")
    string(REPLACE "\n" ";" lines "${escaped}")
    list(LENGTH lines count)
    set(at 0)
    foreach(pattern ${patterns})
        if(pattern MATCHES "^#")
            continue()
        endif()
        if(pattern MATCHES "^!(.*)")
            # No line from here to the end may match.
            set(forbidden "${CMAKE_MATCH_1}")
            set(scan ${at})
            while(scan LESS count)
                list(GET lines ${scan} line)
                math(EXPR scan "${scan} + 1")
                if("${line}" MATCHES "${forbidden}")
                    string(APPEND failures "a line matches \"${forbidden}\" where none may: ${line}\n")
                    break()
                endif()
            endwhile()
            continue()
        endif()
        set(found FALSE)
        while(at LESS count)
            list(GET lines ${at} line)
            math(EXPR at "${at} + 1")
            if("${line}" MATCHES "${pattern}")
                set(found TRUE)
                break()
            endif()
        endwhile()
        if(NOT found)
            string(APPEND failures "no line matching \"${pattern}\" (in order) in:\n${actual}\n")
            break()
        endif()
    endforeach()
endif()

if(failures)
    message(FATAL_ERROR "${SCRIPT}\n${failures}stderr:\n${errors}")
endif()
