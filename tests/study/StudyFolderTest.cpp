// SPDX-License-Identifier: GPL-3.0-or-later
// A plant's folder read for the study: every saved assessment under it listed and scored as the
// scoring rules say, every other file of the kind a saved assessment is named listed apart with
// its reason, and nothing under the folder changed by the reading.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "study/StudyTable.h"
#include "tests/support/RandomDays.h"
#include "tests/support/SavedFiles.h"
#include "tests/support/ScoringModel.h"
#include "tests/support/StandardModel.h"
#include "tests/support/StudyFolders.h"

namespace {

using studykit::Employee;
using studykit::plainTask;

// A folder as a plant keeps it: four assessments (one a folder down, one of the first format) and,
// beside them, files named as saved assessments are that the study cannot list.
class StudyFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(studykit::saveAssessment(folder(), QStringLiteral("Ann OCRA Analysis"),
                                             {"Ann O'Lee", "7", "Hall 1"}, {plainTask(20)}));
        ASSERT_TRUE(studykit::saveAssessment(
            folder() + QStringLiteral("/Line 2"), QStringLiteral("Bob OCRA Analysis"),
            {"Bob",
             "8",
             "Line 2",
             {"Acme", "Welding", "Press", "Eve", QDate(2026, 11, 30), {}},
             {{"Seam, \"long\"", "note"}}},
            {plainTask(40), plainTask(5)}));
        ASSERT_TRUE(studykit::saveAssessment(folder(), QStringLiteral("Cy OCRA Analysis"),
                                             {"Cy", "9", ""}, {plainTask(60)}));
        ASSERT_TRUE(studykit::saveAssessment(folder(), QStringLiteral("Old OCRA Analysis"),
                                             {"Dee", "10", "Hall 1"}, {plainTask(30, 450)}));
        ASSERT_TRUE(studykit::makeFirstFormat(folder() + QStringLiteral("/Old OCRA Analysis.mdb")));
        const QString good = folder() + QStringLiteral("/Ann OCRA Analysis.mdb");
        ASSERT_TRUE(studykit::writeCutShort(good, folder() + QStringLiteral("/cut.mdb")));
        ASSERT_TRUE(studykit::writeScrambled(good, folder() + QStringLiteral("/scrambled.MDB")));
        ASSERT_TRUE(studykit::writeEarlierVersion(folder() + QStringLiteral("/earlier.mdb")));
        ASSERT_TRUE(studykit::writeOtherSqlite(folder() + QStringLiteral("/Line 2/stock.mdb")));
        ASSERT_TRUE(studykit::writeBytes(folder() + QStringLiteral("/notes.mdb"), "just text\n"));
        // Not named as a saved assessment: never looked at.
        ASSERT_TRUE(studykit::writeOtherSqlite(folder() + QStringLiteral("/other.sqlite")));
        // A link back up the tree must not make the walk endless.
        ASSERT_EQ(::symlink("..", QFile::encodeName(folder() + QStringLiteral("/Line 2/up"))), 0);
    }

    QString folder() const { return m_dir.path(); }

    QTemporaryDir m_dir;
};

TEST_F(StudyFolderTest, ListsEveryAssessmentAndEveryOtherFileWithItsReason) {
    const study::StudyContents contents = study::ReadStudyFolder(folder());

    ASSERT_EQ(contents.assessments.size(), 4u);
    // In the order of the paths: upper case before lower, a folder's files where it stands.
    const char* const employees[] = {"Ann O'Lee", "Cy", "Bob", "Dee"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(contents.assessments[i].employee, QString::fromUtf8(employees[i]));
    }
    EXPECT_EQ(contents.assessments[2].file,
              folder() + QStringLiteral("/Line 2/Bob OCRA Analysis.mdb"));
    EXPECT_EQ(contents.assessments[2].taskCount, 2);
    EXPECT_EQ(contents.assessments[2].company, QStringLiteral("Acme"));
    EXPECT_EQ(contents.assessments[2].job, QStringLiteral("Press"));
    EXPECT_EQ(contents.assessments[2].observed, QDate(2026, 11, 30));
    EXPECT_EQ(contents.assessments[2].tasks[0].name, QStringLiteral("Seam, \"long\""));
    EXPECT_EQ(contents.assessments[2].tasks[1].name, QStringLiteral("Task 2"));
    // The file of the first format has no study details.
    EXPECT_EQ(contents.assessments[3].company, QString());
    EXPECT_FALSE(contents.assessments[3].observed.isValid());
    EXPECT_EQ(contents.assessments[2].tasks.size(), 2u);
    // The file of the first format has no shift: the standard's hours come from its task, and its
    // day of 450 minutes has an index.
    EXPECT_TRUE(contents.assessments[3].leftStandard.standardClass.has_value())
        << contents.assessments[3].leftStandard.notShownBecause.toStdString();
    EXPECT_FALSE(contents.assessments[3].rightStandard.shown.isEmpty());
    // A day of 240 minutes has none, and says why.
    EXPECT_EQ(contents.assessments[0].leftStandard.notShownBecause,
              QStringLiteral("no duration multiplier"));
    EXPECT_EQ(contents.assessments[0].savedAt,
              QDateTime(QDate(2026, 12, 1), QTime(9, 30), Qt::UTC));

    struct Unread {
        const char* file;
        const char* reason;
    };
    const Unread expected[] = {
        {"/Line 2/stock.mdb", "it holds no saved assessment (the table Assessment is missing)"},
        {"/cut.mdb", "cannot be opened"},
        {"/earlier.mdb", "was saved by an earlier version of the program"},
        {"/notes.mdb", "it is not a database saved by this program"},
        {"/scrambled.MDB", "damaged"},
    };
    ASSERT_EQ(contents.unread.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].file);
        const study::UnreadFile& bad = contents.unread[i];
        EXPECT_EQ(bad.file, folder() + QString::fromUtf8(expected[i].file));
        EXPECT_TRUE(bad.reason.contains(QString::fromUtf8(expected[i].reason)))
            << bad.reason.toStdString();
        EXPECT_TRUE(bad.reason.contains(QDir::toNativeSeparators(bad.file)))
            << bad.reason.toStdString();
    }
}

TEST_F(StudyFolderTest, AFolderThatIsNotThereIsListedApart) {
    const study::StudyContents contents =
        study::ReadStudyFolder(folder() + QStringLiteral("/gone"));
    EXPECT_TRUE(contents.assessments.empty());
    ASSERT_EQ(contents.unread.size(), 1u);
    EXPECT_TRUE(contents.unread[0].reason.contains(QStringLiteral("is not there")));
}

TEST_F(StudyFolderTest, ReadingChangesNothingUnderTheFolder) {
    const auto before = savedfiles::snapshot(folder());
    const auto beforeLine2 = savedfiles::snapshot(folder() + QStringLiteral("/Line 2"));
    const QStringList names = savedfiles::entries(folder());
    (void)study::ReadStudyFolder(folder());
    EXPECT_EQ(savedfiles::snapshot(folder()), before);
    EXPECT_EQ(savedfiles::snapshot(folder() + QStringLiteral("/Line 2")), beforeLine2);
    EXPECT_EQ(savedfiles::entries(folder()), names);
}

// Read on several threads, the files come in the same order with the same entries as read one
// after the other; the folder's files are taken many times over so that the readers overtake one
// another.
TEST_F(StudyFolderTest, ReadersOnSeveralThreadsHandOnTheFilesInTheirOrder) {
    const study::FolderListing listing = study::ListStudyFolder(folder());
    std::vector<QString> files;
    for (int round = 0; round < 12; ++round) {
        files.insert(files.end(), listing.files.begin(), listing.files.end());
    }
    const auto read = [&files](int threads, std::size_t cancelAfter) {
        std::vector<QString> entries;
        study::ReadStudyFiles(
            files, [&] { return entries.size() >= cancelAfter; },
            [&entries](study::StudyEntry&& entry) {
                if (const auto* row = std::get_if<study::StudyAssessment>(&entry)) {
                    entries.push_back(row->file + QLatin1Char(' ') + row->employee +
                                      QLatin1Char(' ') + row->left.shown);
                } else {
                    const auto& bad = std::get<study::UnreadFile>(entry);
                    entries.push_back(bad.file + QLatin1Char(' ') + bad.reason);
                }
            },
            threads);
        return entries;
    };
    const std::vector<QString> alone = read(1, files.size());
    ASSERT_EQ(alone.size(), files.size());
    for (const int threads : {2, 3, 4, 0}) {
        SCOPED_TRACE(threads);
        EXPECT_EQ(read(threads, files.size()), alone);
        // Cancelled, no further entry is handed on, and those handed on are the first.
        const std::vector<QString> begun = read(threads, 7);
        EXPECT_EQ(begun, std::vector<QString>(alone.begin(), alone.begin() + 7));
    }
}

// Every day scored as the independent models of the rules score it, arm by arm and task by task:
// the program's score and the standard's index. Half the days last 450 minutes, which the
// standard's duration multiplier is known for, and the shifts differ.
TEST(StudyScores, RandomDaysScoreAsTheModelsSay) {
    QTemporaryDir dir;
    testkit::Generator random(29u);
    struct Day {
        std::vector<scoring::TaskChecklist> tasks;
        scoring::Shift shift;
    };
    std::vector<Day> days;
    for (int d = 0; d < 40; ++d) {
        Day day;
        day.tasks.resize(static_cast<std::size_t>(1 + random.below(15)));
        for (auto& task : day.tasks) task = random.task();
        if (d % 2 == 0) {
            const int n = static_cast<int>(day.tasks.size());
            for (int t = 0; t < n; ++t) {
                const std::string minutes = std::to_string(450 / n + (t == 0 ? 450 % n : 0));
                day.tasks[static_cast<std::size_t>(t)].Left.TaskDuration = minutes;
                day.tasks[static_cast<std::size_t>(t)].Right.TaskDuration = minutes;
            }
        }
        if (random.chance(60)) day.shift.RecoveryHours = static_cast<std::int16_t>(random.below(9));
        day.shift.RotatesLessThanHourly = random.chance(50);
        days.push_back(day);
        ASSERT_TRUE(studykit::saveAssessment(
            dir.path(), QStringLiteral("day %1").arg(d, 2, 10, QLatin1Char('0')),
            {QStringLiteral("E%1").arg(d), {}, {}}, day.tasks, day.shift));
    }
    const study::StudyContents contents = study::ReadStudyFolder(dir.path());
    ASSERT_TRUE(contents.unread.empty());
    ASSERT_EQ(contents.assessments.size(), days.size());
    const auto area = [](scoring_model::Area a) { return static_cast<int>(a); };
    int indexes = 0;
    for (std::size_t d = 0; d < days.size(); ++d) {
        SCOPED_TRACE(d);
        const scoring_model::DayModel model = scoring_model::ModelDay(days[d].tasks);
        const study::StudyAssessment& row = contents.assessments[d];
        EXPECT_EQ(row.left.shown.toStdString(), model.left.shownScore);
        EXPECT_EQ(row.right.shown.toStdString(), model.right.shownScore);
        EXPECT_EQ(static_cast<int>(row.left.area), area(model.left.area));
        EXPECT_EQ(static_cast<int>(row.right.area), area(model.right.area));
        ASSERT_EQ(row.tasks.size(), days[d].tasks.size());
        for (std::size_t t = 0; t < days[d].tasks.size(); ++t) {
            EXPECT_DOUBLE_EQ(row.tasks[t].left.actualActions, model.tasks[t].left.actualActions);
            EXPECT_DOUBLE_EQ(row.tasks[t].right.referenceActions,
                             model.tasks[t].right.referenceActions);
        }

        const std::optional<int> hours = days[d].shift.RecoveryHours
                                             ? std::optional<int>(*days[d].shift.RecoveryHours)
                                             : std::nullopt;
        const scoring_model::StandardDayModel standard = scoring_model::ModelStandardDay(
            days[d].tasks, hours, days[d].shift.RotatesLessThanHourly);
        for (const auto& [figure, arm] : {std::pair{&row.leftStandard, &standard.left},
                                          std::pair{&row.rightStandard, &standard.right}}) {
            ASSERT_EQ(figure->standardClass.has_value(), arm->index.has_value());
            if (!arm->index) {
                EXPECT_FALSE(figure->notShownBecause.isEmpty());
                continue;
            }
            ++indexes;
            EXPECT_EQ(figure->shown.toStdString(), arm->shown);
            EXPECT_EQ(std::string(scoring::StandardAreaName(*figure->standardClass)), arm->area);
        }
    }
    EXPECT_GT(indexes, 10);  // the days of 450 minutes have their indexes
}

TEST(StudyScores, TheWorseArmIsTheOneInTheHigherAreaThenTheHigherScore) {
    const auto figure = [](const char* shown, std::optional<double> number,
                           scoring::RiskArea area) {
        return study::ShownFigure{QString::fromLatin1(shown), number, area};
    };
    using scoring::RiskArea;
    struct Case {
        study::ShownFigure left, right;
        bool leftWorse;
    };
    const Case cases[] = {
        {figure("3.9", 3.9, RiskArea::Yellow), figure("4", 4, RiskArea::Red), false},
        {figure("2", 2, RiskArea::Yellow), figure("1", 1, RiskArea::Yellow), true},
        {figure("Infinite", {}, RiskArea::Red), figure("9", 9, RiskArea::Red), true},
        {figure("5", 5, RiskArea::Red), figure("Infinite", {}, RiskArea::Red), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left.shown.toStdString() + " / " + c.right.shown.toStdString());
        study::StudyAssessment a;
        a.left = c.left;
        a.right = c.right;
        EXPECT_EQ(&study::WorseArm(a), c.leftWorse ? &a.left : &a.right);
    }
}

}  // namespace
