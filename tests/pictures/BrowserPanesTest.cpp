#include <QLineEdit>
#include <QSignalSpy>

#include "flow/toolkit/AssessmentState.h"
#include "flow/toolkit/widgets/Controls.h"
#include "pictures/PictureOpenScreen.h"
#include "pictures/PicturePanes.h"
#include "tests/pictures/PaneFixture.h"

namespace {

class BrowserPanesTest : public PaneFixture {
protected:
    void SetUp() override {
        PaneFixture::SetUp();
        m_openPicture = std::make_unique<PictureOpenScreen>(PictureOpenScreen::kTaskPicture,
                                                            m_state, m_desktop);
        m_openExtra = std::make_unique<PictureOpenScreen>(PictureOpenScreen::kExtraPictures,
                                                          m_state, m_desktop);
        m_openPicture->show();
        m_openExtra->show();
    }

    PicturePanes& first() { return m_openPicture->panes(); }
    PicturePanes& second() { return m_openExtra->panes(); }

    AssessmentState m_state;
    std::unique_ptr<PictureOpenScreen> m_openPicture;
    std::unique_ptr<PictureOpenScreen> m_openExtra;
};

TEST_F(BrowserPanesTest, FolderListShowsThePathDownToTheFolderThenItsSubfolders) {
    FolderList& dir = first().folders();
    ASSERT_TRUE(dir.setPath(drive(0)));
    EXPECT_EQ(dir.path(), drive(0));
    const int current = dir.currentFolderRow();
    EXPECT_EQ(dir.entryPath(0), QDir::toNativeSeparators(QDir::rootPath()));
    EXPECT_EQ(dir.item(current)->text(), QStringLiteral("A"));
    EXPECT_EQ(dir.entryPath(current - 1), QDir::toNativeSeparators(m_root.path()));
    ASSERT_EQ(dir.count(), current + 2);
    EXPECT_EQ(dir.item(current + 1)->text(), QStringLiteral("sub"));
}

TEST_F(BrowserPanesTest, FolderFileAndPathTextFollowEachOther) {
    PicturePanes& panes = first();
    ASSERT_TRUE(panes.folders().setPath(drive(0)));
    EXPECT_EQ(panes.files().path(), drive(0));
    EXPECT_EQ(panes.pathText().text(), drive(0));
    QStringList listed;
    for (int i = 0; i < panes.files().count(); ++i) listed << panes.files().item(i)->text();
    EXPECT_EQ(listed, (QStringList{"A.txt", "b.png", "c.jpg"}));

    clickRow(panes.files(), rowOf(panes.files(), QStringLiteral("b.png")));
    const QString chosen = drive(0) + QDir::separator() + QStringLiteral("b.png");
    EXPECT_EQ(m_state.PictureFileName, QStringLiteral("b.png"));
    EXPECT_EQ(m_state.PicturePath, chosen);
    EXPECT_EQ(panes.pathText().text(), chosen);

    // Opening a folder replaces the path text; the chosen file stays chosen.
    clickRow(panes.folders(), rowOf(panes.folders(), QStringLiteral("sub")), true);
    const QString sub = drive(0) + QDir::separator() + QStringLiteral("sub");
    EXPECT_EQ(panes.folders().path(), sub);
    EXPECT_EQ(panes.files().path(), sub);
    EXPECT_EQ(panes.pathText().text(), sub);
    EXPECT_EQ(m_state.PicturePath, chosen);
    ASSERT_EQ(panes.files().count(), 1);
    EXPECT_EQ(panes.files().item(0)->text(), QStringLiteral("inner.png"));

    // The other screen's panes are its own.
    EXPECT_NE(second().folders().path(), sub);
}

TEST_F(BrowserPanesTest, UnreadableDriveBeforeAnySuccessGoesBackToTheFirstEntry) {
    PicturePanes& panes = first();
    ASSERT_TRUE(panes.folders().setPath(drive(1) + QStringLiteral("/sub")));
    m_drives->setReadable(drive(2), false);
    panes.drives().setCurrentIndex(2);
    EXPECT_EQ(panes.drives().currentIndex(), 0);
    EXPECT_EQ(m_state.LastDriveIndex, scoring::Value(std::int16_t(0)));
    EXPECT_EQ(panes.folders().path(), drive(0));
    EXPECT_EQ(panes.files().path(), drive(0));
    EXPECT_EQ(panes.pathText().text(), drive(0));
    EXPECT_TRUE(m_desktop.messages().empty());
}

TEST_F(BrowserPanesTest, RememberedDriveIsSharedByTheScreens) {
    first().drives().setCurrentIndex(2);
    EXPECT_EQ(first().folders().path(), drive(2));
    EXPECT_EQ(m_state.LastDriveIndex, scoring::Value(std::int16_t(2)));

    m_drives->setReadable(drive(1), false);
    second().drives().setCurrentIndex(1);
    EXPECT_EQ(second().drives().currentIndex(), 2);
    EXPECT_EQ(second().folders().path(), drive(2));
    EXPECT_EQ(second().pathText().text(), drive(2));
    EXPECT_EQ(m_state.LastDriveIndex, scoring::Value(std::int16_t(2)));
    EXPECT_TRUE(m_desktop.messages().empty());
}

TEST_F(BrowserPanesTest, RememberedDriveFailingTooEndsWithoutLooping) {
    DriveList& drives = first().drives();
    drives.setCurrentIndex(1);
    ASSERT_EQ(first().folders().path(), drive(1));
    m_drives->setReadable(drive(1), false);
    m_drives->setReadable(drive(2), false);

    QSignalSpy changes(&drives, &QComboBox::currentIndexChanged);
    drives.setCurrentIndex(2);
    // Once to the unreadable drive, once back to the remembered one, and no more.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(drives.currentIndex(), 1);
    EXPECT_EQ(m_state.LastDriveIndex, scoring::Value(std::int16_t(1)));
    EXPECT_EQ(first().folders().path(), drive(1));
}

TEST_F(BrowserPanesTest, FileInARootFolderJoinsWithTwoSeparators) {
    const QString root = QDir::toNativeSeparators(QDir::rootPath());
    FolderList dir(m_desktop.drives());
    FileList files(m_desktop.drives());
    ASSERT_TRUE(dir.setPath(root));
    files.setPath(root);
    EXPECT_EQ(dir.path(), root);
    EXPECT_EQ(files.path(), root);
    EXPECT_EQ(joinFolderAndFile(files.path(), QStringLiteral("photo.jpg")),
              root + QDir::separator() + QStringLiteral("photo.jpg"));
#ifndef Q_OS_WIN
    EXPECT_EQ(joinFolderAndFile(files.path(), QStringLiteral("photo.jpg")),
              QStringLiteral("//photo.jpg"));
    // A backslash is part of a file name here, not a separator.
    EXPECT_EQ(joinFolderAndFile(QStringLiteral("/home/x"), QStringLiteral("a\\b.png")),
              QStringLiteral("/home/x/a\\b.png"));
#endif
}

TEST_F(BrowserPanesTest, FolderThatCannotBeListedIsRefusedOrReported) {
    FolderList& dir = first().folders();
    ASSERT_TRUE(dir.setPath(drive(1)));
    QSignalSpy changes(&dir, &FolderList::changed);
    // Set by the program: refused quietly.
    EXPECT_FALSE(dir.setPath(m_root.filePath(QStringLiteral("missing"))));
    EXPECT_EQ(dir.path(), drive(1));
    EXPECT_TRUE(m_desktop.messages().empty());

    // Opened by the user after it was removed: said so, and the list shows what is there now.
    const int row = rowOf(dir, QStringLiteral("sub"));
    ASSERT_TRUE(QDir(drive(1) + QStringLiteral("/sub")).removeRecursively());
    clickRow(dir, row, true);
    const auto messages = m_desktop.takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(drive(1) + QDir::separator() + QStringLiteral("sub")));
    EXPECT_EQ(dir.path(), drive(1));
    EXPECT_EQ(rowOf(dir, QStringLiteral("sub")), -1);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(m_desktop.programEnded());
}

TEST_F(BrowserPanesTest, SingleClickOpensAFolderWhereAskedFor) {
    FolderList dir(m_desktop.drives());
    dir.setOpenOnSingleClick(true);
    dir.show();
    ASSERT_TRUE(dir.setPath(drive(0)));
    clickRow(dir, rowOf(dir, QStringLiteral("sub")));
    EXPECT_EQ(dir.path(), drive(0) + QDir::separator() + QStringLiteral("sub"));
    // And the level above it goes back up.
    clickRow(dir, rowOf(dir, QStringLiteral("A")));
    EXPECT_EQ(dir.path(), drive(0));
}

TEST(SystemDrives, RootComesFirstAndListsStartOnTheCurrentFolder) {
    const toolkit::SystemDriveSource source;
    const QStringList drives = source.drives();
    ASSERT_FALSE(drives.isEmpty());
#ifndef Q_OS_WIN
    EXPECT_EQ(drives.first(), QStringLiteral("/"));
    EXPECT_FALSE(drives.contains(QStringLiteral("/proc")));
    EXPECT_FALSE(drives.contains(QStringLiteral("/sys")));
    EXPECT_FALSE(drives.contains(QStringLiteral("/dev")));
#endif
    DriveList list(source);
    EXPECT_TRUE(QDir::toNativeSeparators(QDir::currentPath()).startsWith(list.drive()));
    FolderList dir(source);
    EXPECT_EQ(dir.path(), QDir::toNativeSeparators(QDir::currentPath()));
}

}  // namespace
