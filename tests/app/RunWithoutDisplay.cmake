# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built program with an emptied environment, as on a machine without a desktop session:
# it must answer --version and --help, and otherwise end with one line about the missing display
# before the toolkit starts (whose own message would name a platform plugin).
function(run_bare out err rc)
    execute_process(COMMAND env -i "${PROGRAM}" ${ARGN}
        OUTPUT_VARIABLE o ERROR_VARIABLE e RESULT_VARIABLE r TIMEOUT 30)
    set(${out} "${o}" PARENT_SCOPE)
    set(${err} "${e}" PARENT_SCOPE)
    set(${rc} "${r}" PARENT_SCOPE)
endfunction()

run_bare(out err rc)
if(rc EQUAL 0 OR NOT rc MATCHES "^[0-9]+$")
    message(FATAL_ERROR "without a display the program ended with '${rc}', not a failure code")
endif()
if(NOT err MATCHES "^quelvar: no display found[^\n]*xvfb-run [^\n]*quelvar\n$")
    message(FATAL_ERROR "without a display the program did not say so in one line:\n${err}")
endif()
if(NOT out STREQUAL "")
    message(FATAL_ERROR "without a display the program printed to standard output:\n${out}")
endif()

run_bare(out err rc --version)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "QUELVAR ${VERSION}\n" OR NOT err STREQUAL "")
    message(FATAL_ERROR "--version: status ${rc}, printed '${out}' and '${err}'")
endif()

run_bare(out err rc --help)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Usage: quelvar" OR NOT err STREQUAL "")
    message(FATAL_ERROR "--help: status ${rc}, printed '${out}' and '${err}'")
endif()
