#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "flow/toolkit/Toolkit.h"

// GUI tests run without a display unless one is asked for, and no message box may ever block
// a test or end its process.
int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    toolkit::Recorder::start();
    return RUN_ALL_TESTS();
}
