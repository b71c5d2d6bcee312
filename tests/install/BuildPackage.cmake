# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the build in BUILD_DIR into DEB_DIR with CPack, and unpacks it
# with dpkg -x into ROOT, as apt would lay it out on a machine.
file(REMOVE_RECURSE "${DEB_DIR}")
file(MAKE_DIRECTORY "${DEB_DIR}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${DEB_DIR}"
    WORKING_DIRECTORY "${DEB_DIR}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cpack -G DEB failed: ${rc}")
endif()
file(GLOB debs "${DEB_DIR}/quelvar_*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one quelvar_*.deb in ${DEB_DIR}, found: ${debs}")
endif()
execute_process(COMMAND dpkg -x "${debs}" "${ROOT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg -x failed: ${rc}")
endif()
