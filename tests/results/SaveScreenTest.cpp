// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "Driver.h"
#include "RecordingDesktop.h"
#include "results/Module1.h"
#include "results/OCRAResult.h"
#include "results/OverwriteFile.h"
#include "results/Save.h"
#include "results/SaveController.h"
#include "tests/support/FixedDriveSource.h"
#include "tests/support/SavedFiles.h"
#include "toolkit/AssessmentState.h"
#include "toolkit/Toolkit.h"
#include "toolkit/widgets/Panes.h"

namespace {

scoring::Value text(const char* s) {
    return scoring::Value(s);
}

// Each test gets a fresh fixture: one recording desktop, the save screen, its overwrite question
// and the controller that joins them. Tests press buttons by control name, then read the outcome
// from the desktop (messages, program end) and from the temporary folder the files go to.
class SaveScreenTest : public ::testing::Test {
protected:
    // The order counts: the screen must exist before the controller, which takes it by reference,
    // and the folder is set last so that a Save pressed in a test writes into the temporary folder
    // and not wherever the list starts.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The summary holds "OBrien" while the screen below is given "O'Brien", so the tests can
        // tell the two uses apart: the file names keep the apostrophe, the text inside the file
        // does not.
        m_state.ResultSummary[summary::EmployeeName] = StripApostrophes(text("O'Brien"));
        m_state.ResultSummary[summary::EmployeeId] = text("17");
        m_state.ResultSummary[summary::EmployeeLocation] = text("Hall 3");
        m_save = std::make_unique<Save>(m_state, m_desktop.drives(), QStringLiteral("O'Brien"));
        m_saving = std::make_unique<SaveController>(m_state, m_desktop, m_desktop.drives(),
                                                    m_desktop, *m_save, m_question);
        // The order is left score, left advice, right score, right advice. The same four texts are
        // looked for in the saved file, so a swap of arms would show there.
        m_saving->saveResult({QStringLiteral("0.85"), QStringLiteral("Left advice"),
                              QStringLiteral("2.41"), QStringLiteral("Right advice")});
        ASSERT_TRUE(folders()->setPath(m_dir.path()));
    }
    // One test installs a drive source of its own on the desktop; clearing it here covers that
    // test even when an assertion ends it early.
    void TearDown() override { m_desktop.setDriveSource(nullptr); }

    // T may be a base of the control's class: the accessibility test asks for plain QWidget to
    // walk a drive list, a folder list and a line edit in one loop.
    template <typename T>
    T* control(QWidget* screen, const char* name) {
        return testkit::control<T>(*screen, QLatin1String(name));
    }
    QLineEdit* nameBox() { return control<QLineEdit>(m_save.get(), "Text1"); }
    toolkit::FolderList* folders() { return control<toolkit::FolderList>(m_save.get(), "Dir1"); }
    OverwriteFile& question() { return m_question; }
    void click(QWidget* screen, const char* button) {
        testkit::click(*screen, QLatin1String(button));
    }
    void pressSave() { click(m_save.get(), "Command1"); }
    void typeName(const QString& name) { testkit::retype(nameBox(), name); }
    // The path a save gives its file: folder "/tmp/x", typed "Ann" and ".txt" give "/tmp/x/Ann
    // OCRA Analysis.txt". The typed name goes in as it is, so an empty one leaves a file name that
    // starts with a space.
    QString saved(const QString& folder, const QString& typed, const char* extension) const {
        return folder + QLatin1Char('/') + typed + QStringLiteral(" OCRA Analysis") +
               QLatin1String(extension);
    }
    // An earlier pair saved as "Ann" in the folder, and Save pressed on that name: the overwrite
    // question is on view.
    void askToOverwriteAnn() {
        // Either file alone would bring the question; both are written so that an overwrite has a
        // pair to replace.
        testkit::writeBytes(saved(m_dir.path(), QStringLiteral("Ann"), ".txt"), "earlier text");
        testkit::writeBytes(saved(m_dir.path(), QStringLiteral("Ann"), ".mdb"), "");
        typeName(QStringLiteral("Ann"));
        pressSave();
        // A failed ASSERT returns from this helper alone, not from the test, which is why callers
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(question().isVisible());
    }
    // Takes the messages off the desktop, so a test that has to look at the text of the success
    // message must do so before calling this. Exactly one message is accepted: a stray earlier one
    // fails the check.
    void expectSavedAndEnded() {
        const auto messages = m_desktop.takeMessages();
        ASSERT_EQ(messages.size(), 1u);
        // The line break after the fixed text is part of the check, since the folder and the file
        // names follow it.
        EXPECT_TRUE(messages[0].text.startsWith(kFileSavedMessage + QLatin1Char('\n')))
            << messages[0].text.toStdString();
        EXPECT_EQ(messages[0].caption, toolkit::ApplicationTitle);
        EXPECT_TRUE(m_desktop.programEnded());
    }
    // The state after a refusal or a dismissed question: the program goes on, with the save screen
    // on view and its name box ready for typing.
    void expectStillRunning() {
        EXPECT_FALSE(m_desktop.programEnded());
        EXPECT_TRUE(m_save->isVisible());
        EXPECT_TRUE(nameBox()->isEnabled());
    }

    // Members are destroyed in reverse order, so the controller goes first, then the screen, and
    // after them the question, the state and the desktop they were built on. Keep the two pointers
    // last when adding members.
    testkit::RecordingDesktop m_desktop;
    QTemporaryDir m_dir;
    AssessmentState m_state;
    OverwriteFile m_question;
    std::unique_ptr<Save> m_save;
    std::unique_ptr<SaveController> m_saving;
};

TEST_F(SaveScreenTest, ScreensAreLaidOutAsDesigned) {
    EXPECT_EQ(m_save->windowTitle(), QStringLiteral("Save"));
    // Sizes and positions are given in twips and converted by the same toolkit functions as the
    // screens use, so the test does not depend on a pixel count.
    EXPECT_EQ(m_save->size(), QSize(toolkit::twipsToPixels(5550), toolkit::twipsToPixels(4395)));
    // Equal minimum and maximum sizes mean that the user cannot resize the screen.
    EXPECT_EQ(m_save->minimumSize(), m_save->maximumSize());
    EXPECT_EQ(m_save->palette().color(m_save->backgroundRole()), toolkit::designColour(0x00C0C0C0));
    EXPECT_EQ(folders()->geometry(), toolkit::twipsRect(480, 600, 3135, 2730));
    EXPECT_EQ(folders()->palette().color(QPalette::Text), toolkit::designColour(0x00404040));
    EXPECT_EQ(control<toolkit::DriveList>(m_save.get(), "Drive1")->geometry(),
              toolkit::twipsRect(480, 120, 3135, 330));
    EXPECT_EQ(control<QLabel>(m_save.get(), "Label1")->text(), QStringLiteral("Name:"));
    EXPECT_EQ(nameBox()->geometry(), toolkit::twipsRect(1320, 3600, 2295, 495));
    EXPECT_EQ(control<QPushButton>(m_save.get(), "Command1")->text(), QStringLiteral("&Save"));
    EXPECT_EQ(control<QPushButton>(m_save.get(), "Command2")->text(), QStringLiteral("&Exit"));

    OverwriteFile& q = question();
    // The question exists from the start but stays hidden until a save finds something at its
    // names.
    EXPECT_FALSE(q.isVisible());
    EXPECT_EQ(q.windowTitle(), QStringLiteral("Overwrite File"));
    EXPECT_EQ(q.size(), QSize(toolkit::twipsToPixels(6150), toolkit::twipsToPixels(4455)));
    // The runs of spaces are part of the expected caption; tidying them on one side alone makes
    // the comparison fail.
    EXPECT_EQ(control<QLabel>(&q, "Label84")->text(),
              QStringLiteral("File already exists. Do  you wish to overwrite      the existing "
                             "file?"));
    EXPECT_EQ(control<QPushButton>(&q, "Command3")->text(), QStringLiteral("&Overwrite"));
    EXPECT_EQ(control<QPushButton>(&q, "Command5")->text(), QStringLiteral("&New Filename"));
}

// Assistive technology reads the panes by what they are and the name box by its caption; the
// drive list's value is the drive it shows. The screen and its question are dialogs.
TEST_F(SaveScreenTest, ThePanesAndTheNameBoxAreNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"Drive1", "Drive"},
        {"Dir1", "Folder"},
        {"Text1", "Name"},
    };
    for (const auto& [name, spoken] : cases) {
        SCOPED_TRACE(name);
        QAccessibleInterface* described =
            QAccessible::queryAccessibleInterface(control<QWidget>(m_save.get(), name));
        // ASSERT rather than EXPECT, because the next line reads through this pointer.
        ASSERT_NE(described, nullptr);
        EXPECT_EQ(described->text(QAccessible::Name), QLatin1String(spoken));
    }
    auto* drive = control<toolkit::DriveList>(m_save.get(), "Drive1");
    // Compared with the list's own current text, not a fixed one, as the drives differ from
    // machine to machine.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(drive)->text(QAccessible::Value),
              drive->currentText());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(m_save.get())->role(), QAccessible::Dialog);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&question())->role(), QAccessible::Dialog);
}

TEST_F(SaveScreenTest, SaveAndEnterSaveUnderTheNameAsTyped) {
    // The name box starts as the employee screen's box, apostrophe and all.
    EXPECT_EQ(nameBox()->text(), QStringLiteral("O'Brien"));
    struct Case {
        const char* label;
        bool byEnter;
    };
    for (const Case c : {Case{"Save button", false}, Case{"Enter in the name box", true}}) {
        SCOPED_TRACE(c.label);
        // Clears the messages and the program end recorded in the round before, which would
        // otherwise satisfy or spoil this round's checks.
        m_desktop.reset();
        // A new folder for each round: in a shared one the second round would find the first one's
        // files and bring the overwrite question instead of saving.
        QTemporaryDir folder;
        ASSERT_TRUE(folders()->setPath(folder.path()));
        nameBox()->setText(QStringLiteral("O'Brien"));
        if (c.byEnter) {
            QTest::keyClick(nameBox(), Qt::Key_Return);
        } else {
            pressSave();
        }
        // What a save that put its files in place says, here and nowhere else in the tests.
        ASSERT_FALSE(m_desktop.messages().empty());
        // Reads the message without taking it, so that expectSavedAndEnded below still finds it.
        EXPECT_EQ(m_desktop.messages().front().text,
                  QStringLiteral("File Saved\n\nin the folder %1:\nO'Brien OCRA Analysis.txt\n"
                                 "O'Brien OCRA Analysis.mdb")
                      .arg(QDir::toNativeSeparators(folder.path())));
        expectSavedAndEnded();
        // The list must match in full, so a temporary file left behind by the save would fail here
        // too.
        EXPECT_EQ(savedfiles::entries(folder.path()),
                  (QStringList{QStringLiteral("O'Brien OCRA Analysis.mdb"),
                               QStringLiteral("O'Brien OCRA Analysis.txt")}));
        // The results screen's captions and the employee's entries, as the summary holds them.
        const QByteArray text =
            testkit::readBytes(saved(folder.path(), QStringLiteral("O'Brien"), ".txt"));
        // Each value stands in quotes on a line of its own ending in CR LF, with its caption on
        // the line before.
        EXPECT_TRUE(
            text.contains("\"0.85\"\r\n\"Recommendation - Left Arm\"\r\n\"Left advice\"\r\n"
                          "\"OCRA Score - Right Arm\"\r\n\"2.41\"\r\n"
                          "\"Recommendation Level - Right Arm\"\r\n\"Right advice\"\r\n"));
        // The employee's name comes from the summary, where the apostrophe was stripped, and not
        // from the name box.
        EXPECT_TRUE(text.contains("\"OBrien\"\r\n"));
        // Puts the screen back on view for the next round, whose key press goes to the name box.
        m_save->showScreen();
    }
}

// With nothing typed the file names are the fixed ending alone, so both begin with a space. No
// message refuses this, and expectSavedAndEnded accepts no other outcome than a save.
TEST_F(SaveScreenTest, AnEmptyNameIsAccepted) {
    nameBox()->clear();
    pressSave();
    expectSavedAndEnded();
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral(" OCRA Analysis.txt"))));
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral(" OCRA Analysis.mdb"))));
}

TEST_F(SaveScreenTest, ExitHidesAndTheNameBoxKeepsWhatItHeld) {
    typeName(QStringLiteral("Changed"));
    click(m_save.get(), "Command2");
    EXPECT_FALSE(m_save->isVisible());
    EXPECT_FALSE(m_desktop.programEnded());
    // Exit writes nothing: the folder is as empty as it was made.
    EXPECT_TRUE(savedfiles::entries(m_dir.path()).isEmpty());
    m_save->showScreen();
    EXPECT_EQ(nameBox()->text(), QStringLiteral("Changed"));
    // Showing the screen puts the focus in the name box, whichever button was used last.
    EXPECT_EQ(m_save->focusWidget(), nameBox());
}

TEST_F(SaveScreenTest, ExistingTextFileBringsTheQuestionAndNewFilenameSendsBack) {
    const QString earlierText = saved(m_dir.path(), QStringLiteral("Ann"), ".txt");
    testkit::writeBytes(earlierText, "earlier");
    const auto before = savedfiles::snapshot(m_dir.path());

    // The second round proves that New Filename leaves nothing behind: the same name brings the
    // same question again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        typeName(QStringLiteral("Ann"));
        pressSave();
        EXPECT_TRUE(question().isVisible());
        EXPECT_TRUE(m_save->isVisible());
        // Asking the question empties the name box, so the name has to be typed again after New
        // Filename. The controller must therefore remember the name Save was pressed on.
        EXPECT_TRUE(nameBox()->text().isEmpty());
        EXPECT_EQ(m_save->focusWidget(), nameBox());
        EXPECT_TRUE(m_desktop.messages().empty());
        EXPECT_EQ(savedfiles::snapshot(m_dir.path()), before);

        click(&question(), "Command5");
        const auto messages = m_desktop.takeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("Please select another file name"));
        EXPECT_EQ(messages[0].caption, toolkit::ApplicationTitle);
        EXPECT_FALSE(question().isVisible());
        EXPECT_TRUE(nameBox()->text().isEmpty());
        // New Filename was pressed, yet the question's focus rests on the Overwrite button, where
        // the next showing will find it.
        EXPECT_EQ(question().focusWidget(), control<QPushButton>(&question(), "Command3"));
        expectStillRunning();
    }
    EXPECT_EQ(savedfiles::snapshot(m_dir.path()), before);
}

TEST_F(SaveScreenTest, AnythingAtTheTextNameBringsTheQuestion) {
    QTemporaryDir elsewhere;
    // The typed name doubles as the trace label and as part of the path, so each case occupies a
    // name of its own in the shared folder.
    struct Case {
        const char* typed;
        std::function<void(const QString& textPath)> make;
    };
    // The dangling link is the case to watch: QFile::exists follows links and reports false for
    // it, so a check built on that alone would save without asking.
    const Case cases[] = {
        {"File", [](const QString& p) { testkit::writeBytes(p, "earlier"); }},
        {"Link",
         [&](const QString& p) {
             testkit::writeBytes(elsewhere.filePath(QStringLiteral("target")), "t");
             QFile::link(elsewhere.filePath(QStringLiteral("target")), p);
         }},
        {"Dangling",
         [&](const QString& p) { QFile::link(elsewhere.filePath(QStringLiteral("nowhere")), p); }},
        {"Folder", [](const QString& p) { QDir().mkdir(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        c.make(saved(m_dir.path(), QLatin1String(c.typed), ".txt"));
        const auto before = savedfiles::snapshot(m_dir.path());
        // The link's target lies in this second folder; the snapshot shows that nothing was
        // written through the link.
        const auto outside = savedfiles::snapshot(elsewhere.path());
        typeName(QLatin1String(c.typed));
        pressSave();
        EXPECT_TRUE(question().isVisible());
        EXPECT_TRUE(m_desktop.messages().empty());
        EXPECT_EQ(savedfiles::snapshot(m_dir.path()), before);
        EXPECT_EQ(savedfiles::snapshot(elsewhere.path()), outside);
        // Puts the question away before the next case. New Filename leaves a message, so the reset
        // after it is needed for the next check that there are none.
        click(&question(), "Command5");
        m_desktop.reset();
    }
}

TEST_F(SaveScreenTest, OverwriteReplacesBothFilesWhereSaveWasPressed) {
    const QString txt = saved(m_dir.path(), QStringLiteral("Ann"), ".txt");
    const QString mdb = saved(m_dir.path(), QStringLiteral("Ann"), ".mdb");
    ASSERT_NO_FATAL_FAILURE(askToOverwriteAnn());

    // Another folder and another name picked while the question is open change nothing.
    QTemporaryDir other;
    ASSERT_TRUE(folders()->setPath(other.path()));
    typeName(QStringLiteral("Bob"));
    // Overwrite must act on the folder and name held when Save was pressed, Ann in the fixture's
    // folder, although the screen now shows Bob and another folder.
    click(&question(), "Command3");

    expectSavedAndEnded();
    EXPECT_TRUE(savedfiles::entries(other.path()).isEmpty());
    EXPECT_EQ(savedfiles::entries(m_dir.path()),
              (QStringList{QStringLiteral("Ann OCRA Analysis.mdb"),
                           QStringLiteral("Ann OCRA Analysis.txt")}));
    EXPECT_TRUE(testkit::readBytes(txt).startsWith("\"OCRA Score - Left Arm\"\r\n"));
    // The earlier .mdb was an empty file, so finding this table proves that the database was
    // replaced along with the text.
    EXPECT_TRUE(savedfiles::readDatabase(mdb).tables.contains(QStringLiteral("OCRAResult")));
}

// Another instance saved the same pair after this one's question was asked: Overwrite replaces
// nothing, says so and asks again; a second Overwrite, now for the files there, replaces them.
TEST_F(SaveScreenTest, OverwriteAsksAgainWhenTheFilesChangedSinceTheQuestion) {
    const QString txt = saved(m_dir.path(), QStringLiteral("Ann"), ".txt");
    const QString mdb = saved(m_dir.path(), QStringLiteral("Ann"), ".mdb");
    ASSERT_NO_FATAL_FAILURE(askToOverwriteAnn());
    // The other instance's new pair, put in place by rename as every save does.
    testkit::writeBytes(txt + QStringLiteral(".new"), "the other instance's text");
    // QFile::rename does not replace an existing file, so the old one is removed first. The result
    // is a different file at the same name, not the old one with new bytes.
    ASSERT_TRUE(QFile::remove(txt));
    ASSERT_TRUE(QFile::rename(txt + QStringLiteral(".new"), txt));

    click(&question(), "Command3");
    const auto messages = m_desktop.takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kChangedSinceAskedMessage);
    EXPECT_FALSE(m_desktop.programEnded());
    // The question stays open, and the other instance's text is still there: the first Overwrite
    // counted as consent for files that are gone.
    EXPECT_TRUE(question().isVisible());
    EXPECT_EQ(testkit::readBytes(txt), "the other instance's text");

    // Nothing changed between the message and this press, so the question now stands for the files
    // present and the save goes through.
    click(&question(), "Command3");
    expectSavedAndEnded();
    EXPECT_TRUE(testkit::readBytes(txt).startsWith("\"OCRA Score - Left Arm\"\r\n"));
}

TEST_F(SaveScreenTest, AnEarlierDatabaseAloneBringsTheQuestionToo) {
    const QString mdb = saved(m_dir.path(), QStringLiteral("Ann"), ".mdb");
    testkit::writeBytes(mdb, "an earlier database");
    typeName(QStringLiteral("Ann"));
    pressSave();
    ASSERT_TRUE(question().isVisible());
    EXPECT_FALSE(m_desktop.programEnded());
    // While the question is open the earlier database keeps its bytes; they may go once Overwrite
    // is pressed.
    EXPECT_EQ(testkit::readBytes(mdb), QByteArray("an earlier database"));

    click(&question(), "Command3");
    expectSavedAndEnded();
    // The length is given because the header's sixteenth byte is a NUL, at which a plain C string
    // would stop after fifteen.
    EXPECT_EQ(savedfiles::readDatabase(mdb).header, QByteArray("SQLite format 3\0", 16));
}

TEST_F(SaveScreenTest, SingleClickInTheFolderListOpensThatFolder) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Sub")));
    // Sub was made after SetUp had already set this folder, so the path is set again to have the
    // list read it anew.
    ASSERT_TRUE(folders()->setPath(m_dir.path()));
    int row = -1;
    for (int i = 0; i < folders()->count(); ++i) {
        if (folders()->entryPath(i) == m_dir.filePath(QStringLiteral("Sub"))) row = i;
    }
    ASSERT_GE(row, 0);
    // The rectangle is in the coordinates of the viewport, which is also the widget that receives
    // an item view's mouse events; hence the click goes there and not to the list.
    const QRect rect = folders()->visualItemRect(folders()->item(row));
    QTest::mouseClick(folders()->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(folders()->path(), m_dir.filePath(QStringLiteral("Sub")));

    typeName(QStringLiteral("Ann"));
    pressSave();
    expectSavedAndEnded();
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("Sub/Ann OCRA Analysis.txt"))));
}

// The folder the files go to is marked in the folder list (bold), apart from the entry the arrow
// keys highlight; Enter opens the highlighted folder; a folder made outside the program appears
// when the screen is shown again.
TEST_F(SaveScreenTest, TheOpenFolderIsMarkedEnterOpensTheHighlightedOneAndShowingAgainRefreshes) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Sub")));
    ASSERT_TRUE(folders()->setPath(m_dir.path()));
    // The list may still be filling after setPath returns. Waiting here runs the event loop, so
    // rows and fonts are read when they are final.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !folders()->filling(); }));
    const int open = folders()->currentFolderRow();
    EXPECT_TRUE(folders()->item(open)->font().bold());
    for (int i = 0; i < folders()->count(); ++i) {
        if (i != open) {
            EXPECT_FALSE(folders()->item(i)->font().bold()) << i;
        }
    }

    folders()->setFocus(Qt::TabFocusReason);
    int sub = -1;
    for (int i = 0; i < folders()->count(); ++i) {
        if (folders()->entryPath(i) == m_dir.filePath(QStringLiteral("Sub"))) sub = i;
    }
    // Sub must come after the open folder's row, as the Down key in the loop below can reach it
    // only from above.
    ASSERT_GT(sub, open);
    while (folders()->currentRow() < sub) QTest::keyClick(folders(), Qt::Key_Down);
    EXPECT_EQ(folders()->path(), m_dir.path()) << "highlighting alone opens nothing";
    QTest::keyClick(folders(), Qt::Key_Return);
    EXPECT_EQ(folders()->path(), m_dir.filePath(QStringLiteral("Sub")));

    toolkit::hideScreen(m_save.get());
    // Made inside Sub, the folder now open, while the screen is hidden; what is tested is that
    // showing the screen reads the folder again.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Sub/Made outside")));
    m_save->showScreen();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !folders()->filling(); }));
    bool listed = false;
    for (int i = 0; i < folders()->count(); ++i) {
        listed |= folders()->entryPath(i) == m_dir.filePath(QStringLiteral("Sub/Made outside"));
    }
    EXPECT_TRUE(listed);
}

TEST_F(SaveScreenTest, UnreadableDriveGoesBackToTheRememberedOne) {
    QTemporaryDir second;
    auto source =
        std::make_shared<testkit::FixedDriveSource>(QStringList{m_dir.path(), second.path()});
    // The first folder stays readable and is the one the screen starts on; the second stands for a
    // drive with nothing in it to read.
    source->setReadable(second.path(), false);
    m_desktop.setDriveSource(source);
    // A second screen is needed, because the fixture's own was built before this drive source was
    // installed.
    Save screen(m_state, m_desktop.drives(), QString());
    screen.showScreen();
    auto* drive = control<toolkit::DriveList>(&screen, "Drive1");
    drive->setCurrentIndex(1);
    // Picking the unreadable drive ends with the first one selected again, the folder list unmoved
    // and no message shown.
    EXPECT_EQ(drive->currentIndex(), 0);
    EXPECT_EQ(control<toolkit::FolderList>(&screen, "Dir1")->path(), m_dir.path());
    EXPECT_TRUE(m_desktop.messages().empty());
}

TEST_F(SaveScreenTest, FailedSaveLeavesTheScreenUsable) {
    testkit::writeBytes(saved(m_dir.path(), QStringLiteral("Earlier"), ".txt"), "old");
    const auto before = savedfiles::snapshot(m_dir.path());

    // A name that would lead out of the folder is refused before anything happens.
    typeName(QStringLiteral("../Ann"));
    pressSave();
    auto messages = m_desktop.takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    // The message names the character that is not allowed, in quotes.
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("\"/\"")));
    EXPECT_FALSE(question().isVisible());
    expectStillRunning();
    EXPECT_EQ(savedfiles::snapshot(m_dir.path()), before);
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("../Ann OCRA Analysis.txt"))));

    // A folder that has gone since it was chosen.
    const QString gone = m_dir.filePath(QStringLiteral("Gone"));
    // The folder has to exist for setPath to accept it, so it is removed only after it has been
    // chosen.
    ASSERT_TRUE(QDir().mkdir(gone));
    ASSERT_TRUE(folders()->setPath(gone));
    ASSERT_TRUE(QDir().rmdir(gone));
    typeName(QStringLiteral("Ann"));
    pressSave();
    messages = m_desktop.takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(gone)) << messages[0].text.toStdString();
    expectStillRunning();
    // Gone was made and removed again, so the snapshot from before it still fits; the save did not
    // create the folder anew.
    EXPECT_EQ(savedfiles::snapshot(m_dir.path()), before);

    // The same screen then saves somewhere sound.
    ASSERT_TRUE(folders()->setPath(m_dir.path()));
    // No name is typed here: a failed save leaves "Ann" in the box, unlike the overwrite question,
    // which empties it.
    pressSave();
    expectSavedAndEnded();
    EXPECT_TRUE(QFile::exists(saved(m_dir.path(), QStringLiteral("Ann"), ".mdb")));
}

TEST_F(SaveScreenTest, FailedOverwriteKeepsTheEarlierFilesAndReturnsToTheSaveScreen) {
    const QString txt = saved(m_dir.path(), QStringLiteral("Ann"), ".txt");
    testkit::writeBytes(txt, "earlier text");
    // The database's name is taken by a folder, so the save cannot be completed.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Ann OCRA Analysis.mdb/inner")));
    const auto before = savedfiles::snapshot(m_dir.path());
    typeName(QStringLiteral("Ann"));
    pressSave();
    ASSERT_TRUE(question().isVisible());
    click(&question(), "Command3");

    const auto messages = m_desktop.takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(messages[0].text.startsWith(kFileSavedMessage));
    EXPECT_FALSE(question().isVisible());
    expectStillRunning();
    // The text could have been replaced on its own, but the pair is saved together or not at all:
    // "earlier text" is still there and no temporary file remains.
    EXPECT_EQ(savedfiles::snapshot(m_dir.path()), before);
}

TEST_F(SaveScreenTest, FrameCloseOnlyHides) {
    typeName(QStringLiteral("Ann"));
    // close() returns false because the screen refuses the close event and hides itself, so the
    // object lives on for the next showing.
    EXPECT_FALSE(m_save->close());
    EXPECT_FALSE(m_save->isVisible());
    testkit::writeBytes(saved(m_dir.path(), QStringLiteral("Ann"), ".txt"), "x");
    m_save->showScreen();
    // "Ann" is still in the box after the close and the new showing, and the file just written
    // makes this press ask.
    pressSave();
    ASSERT_TRUE(question().isVisible());
    EXPECT_FALSE(question().close());
    EXPECT_FALSE(question().isVisible());
    EXPECT_FALSE(m_desktop.programEnded());
    // Both are still there to be shown again.
    typeName(QStringLiteral("Ann"));
    // The first asking emptied the name box, so the name was typed again before this press.
    pressSave();
    EXPECT_TRUE(question().isVisible());
}

}  // namespace
