#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>

#include "flow/toolkit/Toolkit.h"

namespace {

class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override { toolkit::Recorder::start(); }
};

// Makes a file below the application folder and removes the folder it made afterwards.
class AppFile {
public:
    explicit AppFile(const QString& relative) {
        const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + relative;
        m_top =
            QCoreApplication::applicationDirPath() + QLatin1Char('/') + relative.section('/', 0, 0);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        m_path = path;
    }
    ~AppFile() { QDir(m_top).removeRecursively(); }
    QString path() const { return m_path; }

private:
    QString m_path;
    QString m_top;
};

TEST_F(ToolkitTest, TwipsAreFifteenPerPixelAtNinetySixDpi) {
    ASSERT_DOUBLE_EQ(toolkit::logicalDpi(), 96.0);
    EXPECT_EQ(toolkit::twipsToPixels(1440), 96);
    EXPECT_EQ(toolkit::twipsRect(4080, 1080, 11175, 9735), QRect(272, 72, 745, 649));
}

TEST_F(ToolkitTest, DesignColoursReadBlueGreenRed) {
    EXPECT_EQ(toolkit::designColour(0x00800000u), QColor(0, 0, 128));
    EXPECT_EQ(toolkit::designColour(0x00404040u), QColor(64, 64, 64));
    EXPECT_EQ(toolkit::designColour(0x8000000Du),
              QApplication::palette().color(QPalette::Active, QPalette::Highlight));
}

TEST_F(ToolkitTest, MessagesAreRecordedWithTheApplicationTitleByDefault) {
    toolkit::messageBox(QStringLiteral("File Saved"));
    toolkit::messageBox(QStringLiteral("Oops"), QStringLiteral("Error"));
    const auto messages = toolkit::Recorder::takeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].caption, QStringLiteral("QUELVAR"));
    EXPECT_EQ(messages[1].caption, QStringLiteral("Error"));
    EXPECT_TRUE(toolkit::Recorder::messages().empty());
}

TEST_F(ToolkitTest, EndingTheProgramHidesEveryScreenUnderTest) {
    QWidget a, b;
    a.show();
    b.show();
    toolkit::endProgram();
    EXPECT_TRUE(toolkit::Recorder::programEnded());
    EXPECT_FALSE(a.isVisible());
    EXPECT_FALSE(b.isVisible());
}

TEST_F(ToolkitTest, HelpPathsMatchFoldersAndFilesWithoutRegardToCase) {
    AppFile file(QStringLiteral("Reduction Measures/HelpFile.HLP"));
    EXPECT_EQ(toolkit::resolveApplicationPath(QStringLiteral("\\reduction measures\\helpfile.hlp")),
              file.path());
    toolkit::showHelpFile(QStringLiteral("\\reduction measures\\helpfile.hlp"));
    EXPECT_EQ(toolkit::Recorder::takeOpenedFiles(), QStringList{file.path()});
    EXPECT_TRUE(toolkit::Recorder::messages().empty());
}

TEST_F(ToolkitTest, AMissingHelpFileIsReportedByItsPath) {
    toolkit::showHelpFile(QStringLiteral("\\Helpfile\\helpfile.hlp"));
    const auto messages = toolkit::Recorder::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("Helpfile/helpfile.hlp")))
        << messages[0].text.toStdString();
    EXPECT_TRUE(toolkit::Recorder::takeOpenedFiles().isEmpty());
}

TEST_F(ToolkitTest, TheHelpKeyFileStartsAtTheDefaultAndCanBeSwitched) {
    EXPECT_EQ(toolkit::applicationHelpFile(), QStringLiteral("\\HelpFile\\HELPFILE.HLP"));
    toolkit::setApplicationHelpFile(QStringLiteral("\\Helpfile\\helpfile.hlp"));
    EXPECT_EQ(toolkit::applicationHelpFile(), QStringLiteral("\\Helpfile\\helpfile.hlp"));
    toolkit::setApplicationHelpFile(QStringLiteral("\\HelpFile\\HELPFILE.HLP"));
}

TEST_F(ToolkitTest, AProgramThatDoesNotExistIsNotStarted) {
    EXPECT_FALSE(toolkit::startProgram(QStringLiteral("no-such-player-here.exe")));
    EXPECT_EQ(toolkit::Recorder::takeStartedPrograms(),
              QStringList{QStringLiteral("no-such-player-here.exe")});
}

}  // namespace

namespace {

TEST_F(ToolkitTest, HelpKeyOpensTheApplicationsCurrentHelpFile) {
    toolkit::installHelpKey(*qApp);
    QWidget screen;
    screen.show();
    QTest::keyClick(&screen, Qt::Key_F1);
    auto messages = toolkit::Recorder::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("HelpFile/HELPFILE.HLP")))
        << messages[0].text.toStdString();

    AppFile file(QStringLiteral("Helpfile/helpfile.hlp"));
    toolkit::setApplicationHelpFile(QStringLiteral("\\Helpfile\\helpfile.hlp"));
    QTest::keyClick(&screen, Qt::Key_F1);
    EXPECT_TRUE(toolkit::Recorder::messages().empty());
    EXPECT_EQ(toolkit::Recorder::takeOpenedFiles(), QStringList{file.path()});
    toolkit::setApplicationHelpFile(QStringLiteral("\\HelpFile\\HELPFILE.HLP"));
}

}  // namespace
