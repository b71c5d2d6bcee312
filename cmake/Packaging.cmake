# SPDX-License-Identifier: GPL-3.0-or-later
# The program's identity on a desktop and its Debian package, built by CPack from the install
# rules: `cpack -G DEB` in the build folder (./dev.sh package does it).
include_guard(GLOBAL)
include(GNUInstallDirs)

# The AppStream component id; the desktop entry and the metainfo file are named after it.
set(QUELVAR_APP_ID org.quelvar.quelvar)
# The day PROJECT_VERSION was released, for the metainfo, the man page and the Debian changelog.
set(QUELVAR_RELEASE_DATE 2026-12-22)
set(QUELVAR_RELEASE_DATE_RFC2822 "Tue, 22 Dec 2026 12:00:00 +0000")
set(QUELVAR_LICENSE GPL-3.0-or-later)  # SPDX expression, for the metainfo and copyright
set(QUELVAR_MAINTAINER "The QUELVAR developers <quelvar@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(QUELVAR_SCREENSHOTS_URL "https://quelvar.example.org/screenshots"
    CACHE STRING "Address where docs/screenshots/ are published, for the software centre")

# Debian's documentation of the package: its copyright and its changelog, gzipped as policy wants.
set(_quelvar_debian ${PROJECT_BINARY_DIR}/debian)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${_quelvar_debian}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${_quelvar_debian}/changelog @ONLY)
add_custom_command(OUTPUT ${_quelvar_debian}/changelog.gz
    COMMAND gzip -9nkf changelog
    DEPENDS ${_quelvar_debian}/changelog
    WORKING_DIRECTORY ${_quelvar_debian}
    COMMENT "Compressing the Debian changelog")
add_custom_target(quelvar_debian_docs ALL DEPENDS ${_quelvar_debian}/changelog.gz)
install(FILES ${_quelvar_debian}/copyright ${_quelvar_debian}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quelvar)

set(CPACK_PACKAGE_NAME quelvar)
set(CPACK_PACKAGE_VENDOR "The QUELVAR developers")
set(CPACK_PACKAGE_CONTACT "${QUELVAR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "OCRA risk assessment of repetitive work for ergonomists")
# The package's long description, in lines of at most 80 characters as the control file wants.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "QUELVAR is a desktop tool for ergonomists and workplace designers. It rates"
    "the risk of work-related musculoskeletal disorders of the upper limbs in"
    "repetitive jobs by the OCRA checklist."
    "."
    "One run of the program is one assessment of one employee: the employee's"
    "details, a six-page checklist for each of 1 to 15 tasks, and one score per"
    "arm with its Green, Yellow or Red area and a recommendation. The result is"
    "saved as a text file and an SQLite database file in a folder of the"
    "assessor's choice.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")

# The package is built from this source tree alone, so it is a native package: its version is
# PROJECT_VERSION without a Debian revision, and its changelog is changelog.gz.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # quelvar_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Plugins the toolkit loads at run time, which the linker does not see: the SQLite driver of the
# database files and the picture formats beyond PNG and JPEG (TIFF, WebP, ...).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-image-formats-plugins")
# The screens are laid out for these faces; any other font shows them, less exactly.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-comic-neue")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "sqlite3, xvfb")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
