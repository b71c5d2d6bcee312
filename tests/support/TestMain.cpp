// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <cstdlib>

// GUI tests run without a display unless one is asked for, on one screen of 1600 x 1200 at 96
// DPI, large enough for every screen at its design size. The program shows numbers in the
// user's locale; the tests pin the locale of their own process to one whose decimal separator
// they know, so they pass wherever they run, and a test that wants another locale sets it.
int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUELVAR_TEST_SCREENS, 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
