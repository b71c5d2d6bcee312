/*
 * Points a screen's folder list at a folder, then clicks one file in its file list. Both steps
 * wait for the lists to stop filling, so openFolder comes first and chooseFile then looks the name
 * up in a finished list.
 */
#include "tests/e2e/ScreenDriver.h"

namespace e2e {

void openFolder(QWidget& screenWithPanes, const QString& folder) {
    auto* dir = control<FolderList>(screenWithPanes, "Dir1");
    ASSERT_NE(dir, nullptr);
    ASSERT_TRUE(dir->setPath(folder)) << folder.toStdString();
    // The lists fill off the window's thread.
    ASSERT_TRUE(QTest::qWaitFor([dir] { return !dir->filling(); }));
}

void chooseFile(QWidget& screenWithPanes, const QString& fileName) {
    auto* files = control<FileList>(screenWithPanes, "File1");
    ASSERT_NE(files, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([files] { return !files->filling(); }));
    const auto items = files->findItems(fileName, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << fileName.toStdString();
    // visualItemRect gives viewport coordinates, so a row outside the visible part must be
    // scrolled in before the click can land on it.
    files->scrollToItem(items.front());
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                      files->visualItemRect(items.front()).center());
    ASSERT_EQ(files->fileName(), fileName);
}

}  // namespace e2e
