// SPDX-License-Identifier: GPL-3.0-or-later
// The study window in the run of the program: Study... on the employee screen, a start on the
// study alone (--study), and days saved through the real screens listed as the results showed
// them.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "flow/AssessmentFlow.h"
#include "study/StudyTable.h"
#include "study/StudyWindow.h"
#include "tests/support/Driver.h"
#include "tests/support/RecordingDesktop.h"
#include "tests/support/Steps.h"
#include "tests/support/StudyFolders.h"

namespace {

// Waits for the reading to end, painting meanwhile.
bool waitForReading(study::StudyWindow& window) {
    if (!window.isReading()) return true;
    QSignalSpy ended(&window, &study::StudyWindow::readingEnded);
    return ended.wait(60000);
}

// The run through the flow: Study... on the employee screen, and a start on the study alone.
class StudyFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(studykit::saveAssessment(
            m_dir.path(), QStringLiteral("Ann OCRA Analysis"),
            {QStringLiteral("Ann"), QStringLiteral("7"), QStringLiteral("Hall 1")},
            {studykit::plainTask(40), studykit::plainTask(20)}));
    }

    void doubleClickFirstRow() {
        auto& window = static_cast<study::StudyWindow&>(testkit::screen(QStringLiteral("Study")));
        ASSERT_TRUE(waitForReading(window));
        auto* table = testkit::control<QTableView>(window, QStringLiteral("StudyTable"));
        ASSERT_EQ(table->model()->rowCount(), 1);
        const QRect cell = table->visualRect(table->model()->index(0, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QTemporaryDir m_dir;
    testkit::ProgramRun m_run{testkit::ProgramRun::Start::Later};
};

TEST_F(StudyFlowTest, StudyOnTheEmployeeScreenOpensTheRowDoubleClicked) {
    m_run.restart();
    testkit::acceptCaution();
    testkit::click(QStringLiteral("EmployeeDetails"), QStringLiteral("cmdStudy"));
    ASSERT_TRUE(testkit::shown(QStringLiteral("Study")));
    auto& window = static_cast<study::StudyWindow&>(testkit::screen(QStringLiteral("Study")));
    window.readFolder(m_dir.path());
    ASSERT_NO_FATAL_FAILURE(doubleClickFirstRow());
    EXPECT_EQ(
        testkit::control<QLineEdit>(QStringLiteral("EmployeeDetails"), QStringLiteral("Text1"))
            ->text(),
        QStringLiteral("Ann"));
    EXPECT_EQ(
        testkit::control<QLineEdit>(QStringLiteral("EmployeeDetails"), QStringLiteral("Text3"))
            ->text(),
        QStringLiteral("Hall 1"));
    // Continue goes on with the opened day's two tasks.
    testkit::click(QStringLiteral("EmployeeDetails"), QStringLiteral("Command1"));
    EXPECT_EQ(
        testkit::control<QLineEdit>(QStringLiteral("OCRATaskNo"), QStringLiteral("Text1"))->text(),
        QStringLiteral("2"));
}

// Days entered and saved through the real screens come back in the study as the results screen
// showed them.
TEST_F(StudyFlowTest, DaysSavedThroughTheScreensListAsTheResultsShowedThem) {
    QTemporaryDir plant;
    const testkit::Employee people[] = {
        {QStringLiteral("Lee, \"Ann\""), QStringLiteral("7"), QStringLiteral("Hall 1")},
        {QStringLiteral("Bo"), QStringLiteral("8"), QStringLiteral("Hall 2")}};
    std::vector<testkit::Captions> shown;
    for (const testkit::Employee& who : people) {
        m_run.restart();
        testkit::TaskEntry task;
        task.left.actionsPerMinute = who.name == QStringLiteral("Bo") ? 70 : 30;
        ASSERT_NO_FATAL_FAILURE(testkit::reachResults(who, task));
        shown.push_back(testkit::resultCaptions());
        testkit::openSave(plant.path());
        ASSERT_NO_FATAL_FAILURE(testkit::saveAs(who.id));
    }
    const study::StudyContents contents = study::ReadStudyFolder(plant.path());
    ASSERT_TRUE(contents.unread.empty()) << contents.unread.front().reason.toStdString();
    ASSERT_EQ(contents.assessments.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(contents.assessments[i].employee, people[i].name);
        EXPECT_EQ(contents.assessments[i].location, people[i].location);
        EXPECT_EQ(contents.assessments[i].left.shown, shown[i].leftScore);
        EXPECT_EQ(contents.assessments[i].right.shown, shown[i].rightScore);
    }
}

TEST_F(StudyFlowTest, AStartOnTheStudyAloneOpensTheRowAfterTheCautionStatement) {
    m_run.restartOnStudy(m_dir.path());
    EXPECT_EQ(testkit::shownScreens(), QStringList{QStringLiteral("Study")});
    ASSERT_NO_FATAL_FAILURE(doubleClickFirstRow());
    EXPECT_TRUE(testkit::shown(QStringLiteral("CautionStatement")));
    testkit::acceptCaution();
    EXPECT_EQ(
        testkit::control<QLineEdit>(QStringLiteral("EmployeeDetails"), QStringLiteral("Text1"))
            ->text(),
        QStringLiteral("Ann"));
}

TEST_F(StudyFlowTest, ClosingTheStudyAloneEndsTheProgram) {
    m_run.restartOnStudy(m_dir.path());
    testkit::click(QStringLiteral("Study"), QStringLiteral("cmdClose"));
    EXPECT_TRUE(m_run.desktop().programEnded());
}

}  // namespace
