# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Checks the Debian package in DEB_DIR, unpacked into ROOT: every file where the desktop, the
# software centre and man look for it and nothing else, the references between them, the
# program itself, and the dependencies the linker cannot see.
function(fail)
    string(JOIN "" text ${ARGN})
    message(FATAL_ERROR "${text}")
endfunction()

set(apps usr/share/applications)
set(expected
    usr/bin/quelvar
    ${apps}/${APP_ID}.desktop
    usr/share/icons/hicolor/scalable/apps/quelvar.svg
    usr/share/icons/hicolor/48x48/apps/quelvar.png
    usr/share/icons/hicolor/128x128/apps/quelvar.png
    usr/share/icons/hicolor/256x256/apps/quelvar.png
    usr/share/metainfo/${APP_ID}.metainfo.xml
    usr/share/man/man1/quelvar.1.gz
    usr/share/doc/quelvar/copyright
    usr/share/doc/quelvar/changelog.gz)
file(GLOB_RECURSE shipped LIST_DIRECTORIES false RELATIVE "${ROOT}" "${ROOT}/*")
list(SORT shipped)
list(SORT expected)
if(NOT shipped STREQUAL expected)
    string(REPLACE ";" "\n  " s "${shipped}")
    string(REPLACE ";" "\n  " e "${expected}")
    fail("the package holds\n  ${s}\nbut should hold\n  ${e}")
endif()

# The program is executable and runs from where the package puts it.
execute_process(COMMAND env -i "${ROOT}/usr/bin/quelvar" --version
    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "QUELVAR ${VERSION}\n")
    fail("the packaged program answered --version with status ${rc}: ${out}")
endif()

# Each PNG is as large as the folder it lies in says (width and height from its IHDR chunk).
foreach(size 48 128 256)
    file(READ "${ROOT}/usr/share/icons/hicolor/${size}x${size}/apps/quelvar.png" head
         LIMIT 24 HEX)
    string(SUBSTRING "${head}" 0 16 signature)
    string(SUBSTRING "${head}" 32 8 width)
    string(SUBSTRING "${head}" 40 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
        fail("icon ${size}x${size} is not a ${size} x ${size} PNG (${width} x ${height})")
    endif()
endforeach()

# The desktop entry starts the installed program with the file it is given (a file manager's
# "Open with") and names the installed icon; the metainfo
# names the desktop entry, the program and this version.
file(READ "${ROOT}/${apps}/${APP_ID}.desktop" entry)
foreach(line "Exec=quelvar %f\n" "Icon=quelvar\n" "Type=Application\n")
    string(FIND "${entry}" "${line}" at)
    if(at EQUAL -1)
        fail("the desktop entry lacks ${line}")
    endif()
endforeach()
file(READ "${ROOT}/usr/share/metainfo/${APP_ID}.metainfo.xml" meta)
foreach(text "<id>${APP_ID}</id>" "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
        "<binary>quelvar</binary>" "<release version=\"${VERSION}\""
        "<project_license>GPL-3.0-or-later</project_license>")
    string(FIND "${meta}" "${text}" at)
    if(at EQUAL -1)
        fail("the metainfo lacks ${text}")
    endif()
endforeach()

# The licence: free software under the GPL, stated in SPDX form.
file(READ "${ROOT}/usr/share/doc/quelvar/copyright" copyright)
string(FIND "${copyright}" "License: GPL-3.0-or-later\n" at)
if(at EQUAL -1)
    fail("the copyright file does not state GPL-3.0-or-later")
endif()

# The Qt libraries come from dpkg-shlibdeps; the SQLite driver and the image-format plugins are
# loaded at run time and must be named by hand.
file(GLOB deb "${DEB_DIR}/quelvar_*.deb")
execute_process(COMMAND dpkg-deb --field "${deb}" Depends OUTPUT_VARIABLE depends
    RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
    fail("dpkg-deb --field failed: ${rc}")
endif()
string(REGEX REPLACE " *\\([^)]*\\)" "" names "${depends}")  # drop the version bounds
string(REPLACE ", " ";" names "${names}")
foreach(package libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6svg6 libqt6sql6-sqlite
        qt6-image-formats-plugins)
    if(NOT package IN_LIST names)
        fail("Depends lacks ${package}: ${depends}")
    endif()
endforeach()
