// SPDX-License-Identifier: GPL-3.0-or-later
// The study window: it fills off its thread and lists apart what it cannot read, Cancel stops
// it, the table sorts by number and filters on any text, and its exports, print and PDF take the
// rows as shown.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "study/RiskMap.h"
#include "study/StudyExport.h"
#include "study/StudyTable.h"
#include "study/StudyWindow.h"
#include "tests/support/Driver.h"
#include "tests/support/RecordingDesktop.h"
#include "tests/support/StudyFolders.h"

namespace {

// Waits for the reading to end, painting meanwhile.
bool waitForReading(study::StudyWindow& window) {
    if (!window.isReading()) return true;
    QSignalSpy ended(&window, &study::StudyWindow::readingEnded);
    return ended.wait(60000);
}

// Clicks an export's button and waits for the export to be written, painting meanwhile.
bool exportBy(study::StudyWindow& window, const QString& button) {
    QSignalSpy ended(&window, &study::StudyWindow::exportEnded);
    testkit::click(window, button);
    return !window.isExporting() || ended.wait(60000);
}

QString cellText(QTableView& table, int row, const QString& header) {
    for (int c = 0; c < table.model()->columnCount(); ++c) {
        if (table.model()->headerData(c, Qt::Horizontal).toString() == header) {
            return table.model()->index(row, c).data().toString();
        }
    }
    ADD_FAILURE() << "no column " << header.toStdString();
    return {};
}

int columnOf(QTableView& table, const QString& header) {
    for (int c = 0; c < table.model()->columnCount(); ++c) {
        if (table.model()->headerData(c, Qt::Horizontal).toString() == header) return c;
    }
    return -1;
}

class StudyWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // Left scores 0.96 (Yellow), 0.48 (Green), 4.82 (Red); the names sort otherwise.
        ASSERT_TRUE(studykit::saveAssessment(folder(), QStringLiteral("a"),
                                             {QStringLiteral("Cy"), {}, QStringLiteral("Hall 1")},
                                             {studykit::plainTask(40)}));
        ASSERT_TRUE(studykit::saveAssessment(folder(), QStringLiteral("b"),
                                             {QStringLiteral("Ann"), {}, QStringLiteral("Hall 2")},
                                             {studykit::plainTask(20)}));
        ASSERT_TRUE(studykit::saveAssessment(folder(), QStringLiteral("c"),
                                             {QStringLiteral("Bob"), {}, QStringLiteral("Hall 1")},
                                             {studykit::plainTask(120, 240, "Strong")}));
        ASSERT_TRUE(studykit::writeOtherSqlite(folder() + QStringLiteral("/stock.mdb")));
        ASSERT_TRUE(studykit::writeBytes(folder() + QStringLiteral("/notes.mdb"), "text"));
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    QString folder() const { return m_dir.path(); }
    QTableView& table() {
        return *testkit::control<QTableView>(m_window, QStringLiteral("StudyTable"));
    }

    QTemporaryDir m_dir;
    testkit::RecordingDesktop m_desktop;
    study::StudyWindow m_window{m_desktop};
};

TEST_F(StudyWindowTest, FillsAndListsTheFilesItCannotReadApart) {
    m_window.readFolder(folder());
    ASSERT_TRUE(waitForReading(m_window));
    EXPECT_EQ(table().model()->rowCount(), 3);
    auto* unread = testkit::control<QTableWidget>(m_window, QStringLiteral("StudyUnread"));
    ASSERT_EQ(unread->rowCount(), 2);
    EXPECT_TRUE(unread->item(0, 1)->text().contains(QStringLiteral("not a database")));
    EXPECT_TRUE(unread->item(1, 1)->text().contains(QStringLiteral("holds no saved assessment")));
    auto* tabs = testkit::control<QTabWidget>(m_window, QStringLiteral("StudyTabs"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Not Read (2)"));
    auto* progress = testkit::control<QProgressBar>(m_window, QStringLiteral("StudyProgress"));
    EXPECT_EQ(progress->value(), progress->maximum());
    EXPECT_FALSE(
        testkit::control<QPushButton>(m_window, QStringLiteral("StudyCancel"))->isEnabled());

    // The area cells are worded and coloured.
    const int area = columnOf(table(), QStringLiteral("Left Area"));
    ASSERT_GE(area, 0);
    const QModelIndex red = table().model()->index(2, area);
    EXPECT_EQ(red.data().toString(), QStringLiteral("Red"));
    EXPECT_EQ(red.data(Qt::BackgroundRole).value<QColor>(),
              study::AreaColour(scoring::RiskArea::Red));
}

TEST_F(StudyWindowTest, AFolderChosenOrTypedIsRead) {
    m_desktop.queueChosenFiles({folder()});
    testkit::click(m_window, QStringLiteral("cmdChooseFolder"));
    ASSERT_TRUE(waitForReading(m_window));
    EXPECT_EQ(table().model()->rowCount(), 3);
    ASSERT_EQ(m_desktop.fileDialogs().size(), 1u);
    EXPECT_EQ(m_desktop.fileDialogs()[0].folder, QDir::homePath());

    // Typed, with Enter: a folder without assessments empties the table.
    const QString empty = folder() + QStringLiteral("/empty");
    ASSERT_TRUE(QDir().mkpath(empty));
    auto* box = testkit::control<QLineEdit>(m_window, QStringLiteral("StudyFolder"));
    testkit::retype(box, empty);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(waitForReading(m_window));
    EXPECT_EQ(table().model()->rowCount(), 0);
    EXPECT_EQ(testkit::control<QTableWidget>(m_window, QStringLiteral("StudyUnread"))->rowCount(),
              0);
}

TEST_F(StudyWindowTest, SortsByTheNumberAndFiltersOnAnyText) {
    m_window.readFolder(folder());
    ASSERT_TRUE(waitForReading(m_window));
    const int score = columnOf(table(), QStringLiteral("Left Score"));
    QTest::mouseClick(table().horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(table().horizontalHeader()->sectionViewportPosition(score) + 5, 5));
    QStringList order;
    for (int r = 0; r < 3; ++r) order << cellText(table(), r, QStringLiteral("Employee"));
    const QStringList ascending{QStringLiteral("Ann"), QStringLiteral("Cy"), QStringLiteral("Bob")};
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_TRUE(order == ascending || order == descending) << order.join(u',').toStdString();

    testkit::retype(testkit::control<QLineEdit>(m_window, QStringLiteral("StudyFilter")),
                    QStringLiteral("hall 1"));
    EXPECT_EQ(table().model()->rowCount(), 2);
    EXPECT_EQ(m_window.shownRows().size(), 2u);
}

TEST_F(StudyWindowTest, CancelStopsTheReadingAndKeepsWhatWasRead) {
    // Enough files that the reading is still under way when Cancel is pressed.
    const QString many = folder() + QStringLiteral("/many");
    ASSERT_TRUE(QDir().mkpath(many));
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(QFile::copy(folder() + QStringLiteral("/a.mdb"),
                                many + QStringLiteral("/%1.mdb").arg(i, 3, 10, QLatin1Char('0'))));
    }
    m_window.readFolder(many);
    ASSERT_TRUE(m_window.isReading());
    testkit::click(m_window, QStringLiteral("StudyCancel"));
    ASSERT_TRUE(waitForReading(m_window));
    EXPECT_LT(table().model()->rowCount(), 400);
    EXPECT_TRUE(testkit::control<QLabel>(m_window, QStringLiteral("StudyStatus"))
                    ->text()
                    .startsWith(QStringLiteral("Stopped")));
}

TEST_F(StudyWindowTest, ExportsTheRowsAsShown) {
    m_window.readFolder(folder());
    ASSERT_TRUE(waitForReading(m_window));
    testkit::retype(testkit::control<QLineEdit>(m_window, QStringLiteral("StudyFilter")),
                    QStringLiteral("Hall 1"));
    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("plant.csv"));
    const QString xlsx = out.filePath(QStringLiteral("plant.xlsx"));
    const QString pdf = out.filePath(QStringLiteral("plant.pdf"));
    m_desktop.queueChosenFiles({csv, xlsx, pdf});
    ASSERT_TRUE(exportBy(m_window, QStringLiteral("cmdExportCsv")));
    ASSERT_TRUE(exportBy(m_window, QStringLiteral("cmdExportXlsx")));
    testkit::click(m_window, QStringLiteral("cmdSavePdf"));
    const std::vector<study::StudyAssessment> shown = m_window.shownRows();
    ASSERT_EQ(shown.size(), 2u);
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), study::AssessmentsCsv(shown));
    QFile tasks(out.filePath(QStringLiteral("plant tasks.csv")));
    ASSERT_TRUE(tasks.open(QIODevice::ReadOnly));
    EXPECT_EQ(tasks.readAll(), study::TasksCsv(shown));
    EXPECT_TRUE(QFileInfo(xlsx).size() > 0);
    QFile paper(pdf);
    ASSERT_TRUE(paper.open(QIODevice::ReadOnly));
    EXPECT_TRUE(paper.read(5) == "%PDF-");
    // The map's areas are named, for paper without colour, and the table holds the shown rows.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* word : {"Green", "Yellow", "Red", "Score of the worse arm", "Hall 1", "Cy",
                             "Bob", "Left Standard Index"}) {
        EXPECT_TRUE(printed.contains(QLatin1String(word))) << word;
    }
    EXPECT_FALSE(printed.contains(QStringLiteral("Ann")));  // filtered out
    testkit::click(m_window, QStringLiteral("cmdPrint"));
    EXPECT_EQ(m_desktop.modalDialogs(), QStringList{QStringLiteral("StudyPreview")});
    const QStringList messages = m_desktop.takeMessageTexts();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("plant tasks.csv")));
    // The dialogs start in the folder read.
    ASSERT_EQ(m_desktop.fileDialogs().size(), 3u);
    EXPECT_EQ(m_desktop.fileDialogs()[0].folder,
              QDir(folder()).filePath(QStringLiteral("study.csv")));
}

TEST_F(StudyWindowTest, AnExportThatCannotBeWrittenSaysSo) {
    m_window.readFolder(folder());
    ASSERT_TRUE(waitForReading(m_window));
    const QString nowhere = folder() + QStringLiteral("/no such folder/plant");
    m_desktop.queueChosenFiles({nowhere + QStringLiteral(".csv"), nowhere + QStringLiteral(".xlsx"),
                                nowhere + QStringLiteral(".pdf")});
    for (const char* name : {"cmdExportCsv", "cmdExportXlsx", "cmdSavePdf"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(exportBy(m_window, QLatin1String(name)));
        const QStringList messages = m_desktop.takeMessageTexts();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("cannot be written")))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(nowhere)));
    }
}

TEST(StudyRiskMap, OneLinePerJobWhereAnyAssessmentNamesOne) {
    std::vector<study::StudyAssessment> rows(3);
    rows[0].job = QStringLiteral("Press");
    rows[0].location = QStringLiteral("Hall 2");
    rows[1].location = QStringLiteral("Hall 1");
    rows[2].job = QStringLiteral(" Assembly ");
    EXPECT_EQ(study::RiskMapLines(rows),
              (std::vector<QString>{QStringLiteral("(no job)"), QStringLiteral("Assembly"),
                                    QStringLiteral("Press")}));
}

TEST(StudyRiskMap, OneLinePerLocationInOrder) {
    std::vector<study::StudyAssessment> rows(4);
    rows[0].location = QStringLiteral("Hall 2");
    rows[1].location = QStringLiteral(" Hall 1 ");
    rows[2].location = QStringLiteral("Hall 2");
    rows[3].location = QString();
    EXPECT_EQ(study::RiskMapLines(rows),
              (std::vector<QString>{QStringLiteral("(no location)"), QStringLiteral("Hall 1"),
                                    QStringLiteral("Hall 2")}));
}

}  // namespace
