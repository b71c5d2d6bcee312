// SPDX-License-Identifier: GPL-3.0-or-later
// A saved assessment read back: every entry of random days as it was saved, every kind of file
// that cannot be opened refused with its one message, and the file and its folder left exactly
// as they were by any opening.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "results/Module1.h"
#include "results/SavedAssessment.h"
#include "scoring/Scoring.h"
#include "tests/support/RandomDays.h"
#include "tests/support/SavedFiles.h"
#include "tests/support/StudyFolders.h"

namespace {

using scoring::TaskChecklist;

// The tasks recorded through the two buttons, as a run records them, and the figures the
// scoring gives them.
database::AssessmentRecord recordOf(const std::vector<TaskChecklist>& tasks) {
    // recordedDay gives nothing when a task is refused, which would be a fault in the test's own
    // data and not in what is tested.
    std::optional<database::AssessmentRecord> record = studykit::recordedDay(tasks);
    // ASSERT can only be used in a function returning void; here the failure is noted and an empty
    // record goes back to the caller.
    EXPECT_TRUE(record.has_value()) << "a task was refused";
    if (!record) return {};
    // The moment is now, but written at a fixed offset of one hour, so the test can check that the
    // offset itself is kept and not replaced by the machine's own.
    record->entries.SavedAt = QDateTime::currentDateTime().toOffsetFromUtc(3600);
    return *record;
}

// The tests share one round trip: save() writes a real pair of files through SaveResults, change()
// may then alter the database with SQL, and ReadSavedAssessment opens path(). Older formats and
// damaged files are made this way from a current file.
class SavedAssessmentTest : public ::testing::Test {
protected:
    QString path() const { return m_folder.filePath(QStringLiteral("Ann OCRA Analysis.mdb")); }

    // Saves the record as a run saves it, into the fixture's folder.
    void save(const database::AssessmentRecord& record) {
        // Clears an earlier pair so that each save starts with free names. A missing file just
        // makes remove return false, which is ignored.
        QFile::remove(path());
        QFile::remove(m_folder.filePath(QStringLiteral("Ann OCRA Analysis.txt")));
        // The summary's details are the same for every save, whatever the record's entries say.
        // The test for files without entries reads back exactly these three.
        scoring::Table<14> summary;
        summary[summary::EmployeeName] = scoring::Value("Ann Lee");
        summary[summary::EmployeeId] = scoring::Value("7");
        summary[summary::EmployeeLocation] = scoring::Value("Hall 1");
        // The base name goes in without an extension, and both files are made from it. A caller
        // needs ASSERT_NO_FATAL_FAILURE to stop when this fails, as the ASSERT leaves save()
        // alone.
        ASSERT_EQ(SaveResults(m_folder.path(), QStringLiteral("Ann OCRA Analysis"),
                              SavedResult{summary, record}, saving::Taken::Replace)
                      .files.kind,
                  saving::Outcome::Kind::Saved);
    }

    // A plain day of three valid tasks.
    void savePlainDay() {
        // The fixed seed gives the same three tasks each time, so a case that alters task 2 or
        // task 3 can count on their being there.
        testkit::Generator random(7u);
        save(recordOf({random.task(), random.task(), random.task()}));
    }

    // Runs statements on the saved file through a connection of its own.
    void change(const QStringList& statements) { savedfiles::runStatements(path(), statements); }

    QTemporaryDir m_folder;
};

// Every entry and detail as saved, over many random days of 1 to 15 tasks; the names keep their
// apostrophes and a picture's name that is not valid UTF-8 keeps its bytes.
TEST_F(SavedAssessmentTest, EveryEntryOfRandomDaysComesBackAsSaved) {
    // A fixed seed, so a failure comes back on the next run with the same day number in the trace.
    testkit::Generator random(20270101u);
    for (int day = 0; day < 60; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        // below(15) gives 0 to 14, so the day has 1 to 15 tasks, the range that the reader
        // accepts.
        std::vector<TaskChecklist> tasks(static_cast<std::size_t>(1 + random.below(15)));
        for (TaskChecklist& task : tasks) task = random.task();
        database::AssessmentRecord record = recordOf(tasks);
        record.entries.EmployeeName = QStringLiteral("Ann O'Neil");
        // Even days have a null text and odd ones an id that is itself in quotes, which would
        // break an SQL statement put together by hand.
        record.entries.EmployeeId = day % 2 == 0 ? QString() : QStringLiteral("'42'");
        record.entries.Location = QStringLiteral("Hall \u00e9 3");
        // The byte FF never occurs in UTF-8, so this name survives only if it is kept as bytes and
        // not passed through a text.
        record.entries.TaskPicture = QByteArray("/pictures/bench\xff.jpg");
        // Between none and four extra pictures: day 7 has two, day 10 has none.
        for (int n = 0; n < day % 5; ++n) {
            record.entries.ExtraPictures.push_back("/pictures/extra " + QByteArray::number(n));
        }
        // The remainder keeps the date between the 1st and the 28th: day 59 gives 1 + 3, the 4th.
        // Every third day leaves the department unset, and the note's line break has to survive
        // too.
        record.entries.Study = {.Company = QStringLiteral("Acme's"),
                                .Department = day % 3 == 0 ? QString() : QStringLiteral("Line 4"),
                                .Job = QStringLiteral("Packing é"),
                                .Assessor = QStringLiteral("B. Ergo"),
                                .Observed = QDate(2026, 12, 1 + day % 28),
                                .Notes = QStringLiteral("two lines\nof notes")};
        // One blank title for each task first, so that the indexed assignments below have elements
        // to write to.
        record.entries.TaskTitles.assign(tasks.size(), {});
        record.entries.TaskTitles[0] = {QStringLiteral("Assembly"), QStringLiteral("o'clock")};
        // A title may have a note without a name. Only days of three tasks or more have a third
        // element to hold it.
        if (tasks.size() > 2) record.entries.TaskTitles[2].Note = QStringLiteral("note only");
        // A frequency worked out from counted actions keeps its decimal.
        if (day % 4 == 1) record.entries.Tasks[0].Right.ActionFrequency = "22.5";
        // The comparison list is taken again after the frequency was edited; the tasks as
        // generated would not match what is saved.
        tasks = record.entries.Tasks;
        // Every third day keeps the recovery hours the record came with; the others get 0 to 8, so
        // a stored zero is tried as well.
        if (day % 3 != 0) {
            record.entries.Shift.RecoveryHours = static_cast<std::int16_t>(random.below(9));
        }
        record.entries.Shift.RotatesLessThanHourly = day % 2 == 1;
        ASSERT_NO_FATAL_FAILURE(save(record));

        const saved::OpenOutcome opened = saved::ReadSavedAssessment(path());
        // Stops here with the reader's message if the file was refused, since everything below
        // reads through the optional.
        ASSERT_TRUE(opened.assessment.has_value()) << opened.message.toStdString();
        EXPECT_FALSE(opened.detailsOnly);
        const saved::SavedAssessment& back = *opened.assessment;
        EXPECT_EQ(back.FormatVersion, saved::kFormatVersion);
        EXPECT_EQ(back.Study, record.entries.Study);
        EXPECT_EQ(back.TaskTitles, record.entries.TaskTitles);
        EXPECT_EQ(back.ProgramVersion, QStringLiteral("1.0"));
        // Compared in whole seconds, so a fraction of a second lost in the file does not count as
        // a difference.
        EXPECT_EQ(back.SavedAt.toSecsSinceEpoch(), record.entries.SavedAt.toSecsSinceEpoch());
        EXPECT_EQ(back.SavedAt.offsetFromUtc(), 3600);
        EXPECT_EQ(back.TaskCount, static_cast<int>(tasks.size()));
        EXPECT_EQ(back.EmployeeName, record.entries.EmployeeName);
        // A null id comes back as an empty text: the file does not keep the two apart.
        EXPECT_EQ(back.EmployeeId, record.entries.EmployeeId.isNull() ? QStringLiteral("")
                                                                      : record.entries.EmployeeId);
        EXPECT_EQ(back.Location, record.entries.Location);
        EXPECT_EQ(back.TaskPicture, record.entries.TaskPicture);
        EXPECT_EQ(back.ExtraPictures, record.entries.ExtraPictures);
        EXPECT_EQ(back.Shift, record.entries.Shift);
        ASSERT_EQ(back.Tasks.size(), tasks.size());
        for (std::size_t t = 0; t < tasks.size(); ++t) {
            EXPECT_TRUE(back.Tasks[t] == tasks[t]) << "task " << t + 1;
        }
    }
}

// A file of format 1, saved before the additional factors and the shift were kept, opens with no
// additional factor and the shift taken from the tasks.
TEST_F(SavedAssessmentTest, AFileOfTheFirstFormatOpensWithoutTheLaterEntries) {
    testkit::Generator random(3u);
    std::vector<TaskChecklist> tasks = {random.task(), random.task()};
    database::AssessmentRecord record = recordOf(tasks);
    // A shift that differs from the default, so the default read back below can only come from the
    // columns being gone.
    record.entries.Shift = {std::int16_t{5}, true};
    ASSERT_NO_FATAL_FAILURE(save(record));
    // Turns a file of the current format into an old one: the version number is set back, and the
    // columns and tables that came later are dropped.
    QStringList statements{
        QStringLiteral("UPDATE Assessment SET FormatVersion = 1"),
        QStringLiteral("ALTER TABLE Assessment DROP COLUMN ShiftRecoveryHours"),
        QStringLiteral("ALTER TABLE Assessment DROP COLUMN RotatesLessThanHourly"),
        QStringLiteral("DROP TABLE StandardIndex"),
        QStringLiteral("DROP TABLE StandardTaskFigures")};
    // SQLite drops one column per ALTER TABLE statement, hence a statement for each name.
    for (const char* column :
         {"GlovesHamperGrip", "VibratingTools", "PrecisionDemands", "LocalCompression",
          "ExposureToCold", "JerksOrKickBacks", "MachinePaced", "AdditionalFraction"}) {
        statements << QStringLiteral("ALTER TABLE TaskEntry DROP COLUMN %1").arg(column);
    }
    change(statements);

    const saved::OpenOutcome opened = saved::ReadSavedAssessment(path());
    ASSERT_TRUE(opened.assessment.has_value()) << opened.message.toStdString();
    EXPECT_EQ(opened.assessment->FormatVersion, 1);
    // The five hours and the rotation saved above must not show up: without its columns the shift
    // is the default one.
    EXPECT_EQ(opened.assessment->Shift, scoring::Shift{});
    ASSERT_EQ(opened.assessment->Tasks.size(), 2u);
    for (std::size_t t = 0; t < tasks.size(); ++t) {
        // Pairs of pointers let one loop body compare the left and the right arm of a task without
        // copying the checklists.
        for (auto [back, saved] :
             {std::pair{&opened.assessment->Tasks[t].Left, &tasks[t].Left},
              std::pair{&opened.assessment->Tasks[t].Right, &tasks[t].Right}}) {
            // Starts from everything that was saved and clears just the additional factors, so any
            // other entry lost on the way still fails the comparison.
            scoring::SideChecklist without = *saved;
            without.GlovesHamperGrip = without.VibratingTools = without.PrecisionDemands = false;
            without.LocalCompression = without.ExposureToCold = without.JerksOrKickBacks = false;
            without.MachinePaced = false;
            without.AdditionalFraction = scoring::CycleFraction::None;
            EXPECT_TRUE(*back == without) << "task " << t + 1;
        }
    }
}

// What an analyst reads without the program: the columns' types, and the figures of a task as
// the scoring gave them.
TEST_F(SavedAssessmentTest, TheFiguresTableHoldsTheScoringsFiguresInTypedColumns) {
    testkit::Generator random(11u);
    const database::AssessmentRecord record = recordOf({random.task(), random.task()});
    ASSERT_NO_FATAL_FAILURE(save(record));
    const savedfiles::DatabaseContent db = savedfiles::readDatabase(path());
    // ASSERT, because the lookups by table name below mean something only if these tables are
    // there.
    ASSERT_EQ(db.tables, savedfiles::kSavedTables);

    const savedfiles::TableContent& figures = db.content[QStringLiteral("TaskFigures")];
    EXPECT_EQ(
        savedfiles::columnNames(figures),
        (QStringList{"Task", "Arm", "ShoulderScore", "ElbowScore", "WristScore", "GripScore",
                     "PostureScore", "ForceMultiplier", "PostureMultiplier", "AdditionalMultiplier",
                     "RecoveryMultiplier", "ActualActions", "ReferenceActions", "Ratio"}));
    QStringList types;
    for (const savedfiles::ColumnInfo& column : figures.columns) types << column.declaredType;
    // The order of columns and types is part of the check: scripts that read the table by position
    // rely on it.
    EXPECT_EQ(types,
              (QStringList{"INTEGER", "TEXT", "INTEGER", "INTEGER", "INTEGER", "INTEGER", "INTEGER",
                           "REAL", "REAL", "REAL", "REAL", "REAL", "REAL", "REAL"}));
    // Two tasks with a row for each arm.
    ASSERT_EQ(figures.rows.size(), 4u);
    // Index 1 is the second task, whose right arm is the last of the four rows: task 1 left, task
    // 1 right, task 2 left, task 2 right.
    const scoring::RecordedSide& right = record.figures[1].Right;
    const QStringList& row = figures.rows[3];
    EXPECT_EQ(row[0], QStringLiteral("2"));
    EXPECT_EQ(row[1], QStringLiteral("Right"));
    // The indexes follow the column list above: 6 is PostureScore, 9 AdditionalMultiplier, 11
    // ActualActions and 12 ReferenceActions.
    EXPECT_EQ(row[6].toInt(), right.PostureScore);
    EXPECT_DOUBLE_EQ(row[9].toDouble(), right.AdditionalMultiplier);
    EXPECT_DOUBLE_EQ(row[11].toDouble(), right.ActualActions);
    EXPECT_DOUBLE_EQ(row[12].toDouble(), right.ReferenceActions);
    // Column 13 is Ratio. With no reference actions there is nothing to divide by, so the cell
    // must be null, and in every other case it must not be.
    EXPECT_EQ(figures.nulls[3][13], right.ReferenceActions == 0);

    const savedfiles::TableContent& entries = db.content[QStringLiteral("TaskEntry")];
    ASSERT_EQ(entries.rows.size(), 4u);
    EXPECT_EQ(entries.columns[2].name, QStringLiteral("CycleTime"));
    EXPECT_EQ(entries.columns[2].declaredType, QStringLiteral("INTEGER"));
    // The frequency has a REAL column because it may have a decimal, such as 22.5; the cycle time
    // is a whole number.
    EXPECT_EQ(entries.columns[4].name, QStringLiteral("ActionFrequency"));
    EXPECT_EQ(entries.columns[4].declaredType, QStringLiteral("REAL"));

    const savedfiles::TableContent& titles = db.content[QStringLiteral("TaskTitle")];
    EXPECT_EQ(savedfiles::columnNames(titles), (QStringList{"Task", "Name", "Note"}));
    // Titles belong to the task and not to the arm, so there are two rows here against four in the
    // other tables.
    EXPECT_EQ(titles.rows.size(), 2u);
}

// The folder's entries with each one's bytes and modification time.
QMap<QString, QString> folderState(const QString& folder) {
    // Keyed by entry name. The value joins the bytes in hex with the modification time, so a file
    // rewritten with the same content still differs.
    QMap<QString, QString> state;
    const QMap<QString, QByteArray> files = savedfiles::snapshot(folder);
    for (auto it = files.begin(); it != files.end(); ++it) {
        // lstat reads the entry itself, so a link would be judged by its own time and not by that
        // of its target.
        struct stat info {};
        ::lstat(QFile::encodeName(QDir(folder).filePath(it.key())).constData(), &info);
        state.insert(it.key(), QString::fromLatin1(it.value().toHex()) + QLatin1Char(' ') +
                                   QString::number(info.st_mtim.tv_sec) + QLatin1Char('.') +
                                   QString::number(info.st_mtim.tv_nsec));
    }
    struct stat info {};
    ::stat(QFile::encodeName(folder).constData(), &info);
    // A folder's time changes when an entry is made or removed in it. This catches a journal file
    // that was created and deleted again before the second look. No entry can be called ".", so
    // the key is free.
    state.insert(QStringLiteral("."), QString::number(info.st_mtim.tv_nsec));
    return state;
}

// The cases are plain functions that get the fixture as an argument and so cannot reach its
// protected members; these using declarations open the three they need.
class BadFilesTest : public SavedAssessmentTest {
public:
    using SavedAssessmentTest::change;
    using SavedAssessmentTest::path;
    using SavedAssessmentTest::savePlainDay;
};

// One way to spoil a file, and what the reader must say about it. make starts from an emptied
// folder and leaves whatever is to be opened at path().
struct BadFile {
    const char* what;
    std::function<void(BadFilesTest&)> make;
    // What the message says is wrong, after "cannot be opened: "; a text ending in "(" is the
    // start of a reason the database engine words.
    QString wrong;
};

// The saved day has three tasks, which is where the "1 to 3" and "a day of 3 tasks" in the
// expected messages come from.
void plainDayThen(BadFilesTest& t, const QStringList& statements) {
    t.savePlainDay();
    t.change(statements);
}

TEST_F(BadFilesTest, EachSaysWhatIsWrongFillsNothingAndChangesNothing) {
    // One character more than the 10000 that a text may have.
    const QString longText(10001, QLatin1Char('x'));
    const std::vector<BadFile> cases = {
        {"no such file", [](BadFilesTest&) {}, "there is no such file"},
        {"a folder", [](BadFilesTest& t) { QDir().mkpath(t.path()); }, "it is not a file"},
        {"not an SQLite file",
         [](BadFilesTest& t) { testkit::writeBytes(t.path(), "\"OCRA Score\"\r\n"); },
         "it is not a database saved by this program"},
        {"an empty file", [](BadFilesTest& t) { testkit::writeBytes(t.path(), {}); },
         "it is not a database saved by this program"},
        {"damaged pages",
         [](BadFilesTest& t) {
             t.savePlainDay();
             QByteArray bytes = testkit::readBytes(t.path());
             // The first 4096 bytes stay as they were, SQLite header included, so the file is
             // still taken for a database and fails later, as a damaged one.
             for (qsizetype i = 4096; i < bytes.size(); i += 7) bytes[i] = '\x5a';
             testkit::writeBytes(t.path(), bytes);
         },
         "it is damaged ("},
        {"cut short",
         [](BadFilesTest& t) {
             t.savePlainDay();
             // The first 4096 bytes and 100 more are kept: the header is sound, but the pages it
             // speaks of are not all there.
             testkit::writeBytes(t.path(), testkit::readBytes(t.path()).left(4096 + 100));
         },
         "it is damaged ("},
        {"another database", [](BadFilesTest& t) { savedfiles::writeEarlierDatabase(t.path()); },
         "it holds no saved assessment (the table Assessment is missing)"},
        {"no entries table", [](BadFilesTest& t) { plainDayThen(t, {"DROP TABLE TaskEntry"}); },
         "it holds no saved assessment (the table TaskEntry is missing)"},
        {"no figures table", [](BadFilesTest& t) { plainDayThen(t, {"DROP TABLE TaskFigures"}); },
         "it holds no saved assessment (the table TaskFigures is missing)"},
        {"a missing column",
         [](BadFilesTest& t) { plainDayThen(t, {"ALTER TABLE TaskEntry DROP COLUMN GripHeld"}); },
         "the table TaskEntry has no column GripHeld"},
        {"a newer format",
         [](BadFilesTest& t) { plainDayThen(t, {"UPDATE Assessment SET FormatVersion = 5"}); },
         "it was saved by a newer version of the program (format 5; this version reads format "
         "4)"},
        {"a frequency of hundredths",
         [](BadFilesTest& t) {
             // 22.25 has two decimals and is refused, while 22.5 is read back in the test of
             // random days.
             plainDayThen(t, {"UPDATE TaskEntry SET ActionFrequency = 22.25 WHERE Task = 2 AND "
                              "Arm = 'Left'"});
         },
         "task 2, left arm: ActionFrequency holds \"22.25\", not a number from 0 to 32767 with "
         "at most one decimal"},
        {"a date that is no date",
         [](BadFilesTest& t) {
             plainDayThen(t, {"UPDATE Assessment SET DateObserved = 'yesterday'"});
         },
         "Assessment: DateObserved holds \"yesterday\", not a date written yyyy-MM-dd"},
        {"a task title past the count",
         [](BadFilesTest& t) { plainDayThen(t, {"UPDATE TaskTitle SET Task = 4 WHERE Task = 3"}); },
         "a row of TaskTitle: Task holds \"4\", not a whole number from 1 to 3"},
        {"a task title twice",
         [](BadFilesTest& t) {
             // The table lets the copy in, so it falls to the reader to notice that a task has two
             // titles.
             plainDayThen(t, {"INSERT INTO TaskTitle SELECT * FROM TaskTitle WHERE Task = 1"});
         },
         "TaskTitle holds task 1 twice"},
        {"no task title table in format 3",
         [](BadFilesTest& t) { plainDayThen(t, {"DROP TABLE TaskTitle"}); },
         "the table TaskTitle cannot be read ("},
        {"two assessment rows",
         [](BadFilesTest& t) {
             plainDayThen(t, {"INSERT INTO Assessment SELECT * FROM Assessment"});
         },
         "the table Assessment holds 2 rows instead of one"},
        {"no tasks",
         [](BadFilesTest& t) { plainDayThen(t, {"UPDATE Assessment SET TaskCount = 0"}); },
         "it holds a day of 0 tasks; a day has 1 to 15"},
        {"16 tasks",
         [](BadFilesTest& t) { plainDayThen(t, {"UPDATE Assessment SET TaskCount = 16"}); },
         "it holds a day of 16 tasks; a day has 1 to 15"},
        {"a task count that is no number",
         [](BadFilesTest& t) { plainDayThen(t, {"UPDATE Assessment SET TaskCount = 'three'"}); },
         "Assessment: TaskCount holds \"three\", not a whole number from 0 to 32767"},
        {"a missing task row",
         [](BadFilesTest& t) {
             // One row of six is gone. The task count still says three, so the reader has to look
             // for each task and arm by itself.
             plainDayThen(t, {"DELETE FROM TaskEntry WHERE Task = 2 AND Arm = 'Right'"});
         },
         "it holds no entries for task 2, right arm"},
        {"a doubled task row",
         [](BadFilesTest& t) {
             plainDayThen(t, {"INSERT INTO TaskEntry SELECT * FROM TaskEntry WHERE Task = 1 AND "
                              "Arm = 'Left'"});
         },
         "it holds task 1, left arm twice"},
        {"a task past the count",
         [](BadFilesTest& t) {
             // Task 9 is named as being past the count, although the same change also leaves task
             // 2 without its left arm: a row out of range is reported before a missing one.
             plainDayThen(t, {"UPDATE TaskEntry SET Task = 9 WHERE Task = 2 AND Arm = 'Left'"});
         },
         "TaskEntry holds task 9 of a day of 3 tasks"},
        {"an arm that is neither",
         [](BadFilesTest& t) {
             plainDayThen(t, {"UPDATE TaskEntry SET Arm = 'Middle' WHERE Task = 3 AND Arm = "
                              "'Left'"});
         },
         "TaskEntry: task 3 has the arm \"Middle\", neither \"Left\" nor \"Right\""},
        {"a fraction of a minute",
         [](BadFilesTest& t) {
             // Both arms of task 1 are changed, but one message is given, for the left arm.
             plainDayThen(t, {"UPDATE TaskEntry SET TaskDuration = 48.5 WHERE Task = 1"});
         },
         "task 1, left arm: TaskDuration holds \"48.5\", not a whole number from 0 to 32767"},
        {"a negative number",
         [](BadFilesTest& t) {
             plainDayThen(t, {"UPDATE TaskEntry SET ActionFrequency = -1 WHERE Task = 2 AND Arm "
                              "= 'Right'"});
         },
         "task 2, right arm: ActionFrequency holds \"-1\", not a number from 0 to 32767 with at "
         "most one decimal"},
        {"a number past the spinners",
         [](BadFilesTest& t) {
             // One more than 32767, the largest number a 16-bit integer holds.
             plainDayThen(t, {"UPDATE TaskEntry SET CycleTime = 32768 WHERE Task = 1"});
         },
         "task 1, left arm: CycleTime holds \"32768\", not a whole number from 0 to 32767"},
        {"a number typed as words",
         [](BadFilesTest& t) {
             // SQLite keeps a text in an INTEGER column when it cannot be turned into a number, so
             // the declared type does not spare the reader this check.
             plainDayThen(t, {"UPDATE TaskEntry SET CycleTime = 'ten' WHERE Task = 1"});
         },
         "task 1, left arm: CycleTime holds \"ten\", not a whole number from 0 to 32767"},
        {"a text too long for a day's work",
         [&longText](BadFilesTest& t) {
             plainDayThen(t, {QStringLiteral("UPDATE TaskEntry SET RecoveryHours = '%1' WHERE "
                                             "Task = 3 AND Arm = 'Right'")
                                  .arg(longText)});
         },
         "task 3, right arm: RecoveryHours is longer than 10000 characters"},
        {"a name too long for a day's work",
         [&longText](BadFilesTest& t) {
             plainDayThen(
                 t, {QStringLiteral("UPDATE Assessment SET EmployeeName = '%1'").arg(longText)});
         },
         "Assessment: EmployeeName is longer than 10000 characters"},
        {"a list text that is no text",
         [](BadFilesTest& t) {
             // NULL is worded as "nothing", which sets it apart from an empty text, shown in
             // quotes.
             plainDayThen(t, {"UPDATE TaskEntry SET ForceLevel = NULL WHERE Task = 1"});
         },
         "task 1, left arm: ForceLevel holds nothing, not a text"},
        {"an option that does not exist",
         [](BadFilesTest& t) {
             plainDayThen(t, {"UPDATE TaskEntry SET ShoulderFraction = '1/4' WHERE Task = 2"});
         },
         "task 2, left arm: ShoulderFraction holds \"1/4\", which is none of None, 1/3, 2/3, "
         "3/3"},
        {"a grip that does not exist",
         [](BadFilesTest& t) {
             plainDayThen(t, {"UPDATE TaskEntry SET GripType = 3 WHERE Task = 1"});
         },
         "task 1, left arm: GripType holds \"3\", which is none of None, Tight Grip, Pinch, "
         "Palmar Grip, Hook Grip, Keying, Wide Grip"},
        {"a check box that is neither set nor unset",
         [](BadFilesTest& t) {
             // A check box is stored as 0 or 1, so any other number is refused and not taken as
             // set.
             plainDayThen(t, {"UPDATE TaskEntry SET GripHeld = 2 WHERE Task = 1"});
         },
         "task 1, left arm: GripHeld holds \"2\", not a whole number from 0 to 1"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        // A case may leave a file or a folder at the path, so everything goes and the folder is
        // made anew under the same name.
        QDir(m_folder.path()).removeRecursively();
        QDir().mkpath(m_folder.path());
        c.make(*this);
        // Taken after the file was spoiled, so that it records what the reader finds; the
        // comparison at the end of the loop rests on it.
        const QMap<QString, QString> before = folderState(m_folder.path());

        const saved::OpenOutcome opened = saved::ReadSavedAssessment(path());
        EXPECT_FALSE(opened.assessment.has_value());
        // A refusal must not be mistaken for a file that holds the details alone, which has an
        // assessment to offer.
        EXPECT_FALSE(opened.detailsOnly);
        const QString start = QStringLiteral("The file \"%1\" cannot be opened: ")
                                  .arg(QDir::toNativeSeparators(path()));
        // For reasons worded by the database engine only the start and the closing bracket with
        // its full stop are fixed, as the words between may differ from one SQLite version to
        // another.
        if (c.wrong.endsWith(QLatin1Char('('))) {
            EXPECT_TRUE(opened.message.startsWith(start + c.wrong)) << opened.message.toStdString();
            EXPECT_TRUE(opened.message.endsWith(QStringLiteral(").")))
                << opened.message.toStdString();
        } else {
            EXPECT_EQ(opened.message, start + c.wrong + QLatin1Char('.'));
        }
        EXPECT_EQ(folderState(m_folder.path()), before);
    }
}

// A file of an earlier version holds the summary only: the outcome says so and gives the
// employee's details it holds, for the offer to fill only those.
// A file of format 2 has no study details, no TaskTitle table and whole frequencies in INTEGER
// columns: it opens as before, with the details empty and every task called "Task N".
TEST_F(SavedAssessmentTest, AFileOfFormatTwoOpensWithoutStudyOrTitles) {
    testkit::Generator random(7u);
    database::AssessmentRecord record = recordOf({random.task(), random.task()});
    // A company and a title are saved on purpose, so that the empty ones read back show they were
    // really taken out of the file.
    record.entries.Study.Company = QStringLiteral("Acme");
    record.entries.TaskTitles = {{QStringLiteral("Assembly"), QString()}, {}};
    ASSERT_NO_FATAL_FAILURE(save(record));
    // The version goes back to 2 and the title table and the six study columns are dropped.
    // TaskEntry is copied into a plain table that takes over its name.
    change({"DROP TABLE TaskTitle", "UPDATE Assessment SET FormatVersion = 2",
            "ALTER TABLE Assessment DROP COLUMN Company",
            "ALTER TABLE Assessment DROP COLUMN Department",
            "ALTER TABLE Assessment DROP COLUMN Job", "ALTER TABLE Assessment DROP COLUMN Assessor",
            "ALTER TABLE Assessment DROP COLUMN Notes",
            "ALTER TABLE Assessment DROP COLUMN DateObserved",
            "CREATE TABLE Entry1 AS SELECT * FROM TaskEntry", "DROP TABLE TaskEntry",
            "ALTER TABLE Entry1 RENAME TO TaskEntry",
            "UPDATE TaskEntry SET ActionFrequency = CAST(ActionFrequency AS INTEGER)"});
    const saved::OpenOutcome opened = saved::ReadSavedAssessment(path());
    ASSERT_TRUE(opened.assessment.has_value()) << opened.message.toStdString();
    EXPECT_EQ(opened.assessment->FormatVersion, 2);
    EXPECT_EQ(opened.assessment->Study, StudyDetails{});
    // Two blank titles, one for each task: the list has its full length even when the file has no
    // titles.
    EXPECT_EQ(opened.assessment->TaskTitles, std::vector<TaskTitle>(2));
    // Compared with the entries from before the cast to INTEGER, which holds because these
    // frequencies are whole numbers.
    EXPECT_TRUE(opened.assessment->Tasks == record.entries.Tasks);
}

TEST_F(SavedAssessmentTest, AFileSavedBeforeTheEntriesWereKeptGivesTheDetailsOnly) {
    savePlainDay();
    // What stays is the summary, and the three details expected below are the ones that save() put
    // there.
    change({"DROP TABLE Assessment", "DROP TABLE TaskEntry", "DROP TABLE TaskFigures"});
    const saved::OpenOutcome opened = saved::ReadSavedAssessment(path());
    // This outcome has both an assessment and a message: the details can be used, and the user is
    // told why there are no tasks.
    EXPECT_TRUE(opened.detailsOnly);
    ASSERT_TRUE(opened.assessment.has_value());
    EXPECT_EQ(opened.assessment->EmployeeName, QStringLiteral("Ann Lee"));
    EXPECT_EQ(opened.assessment->EmployeeId, QStringLiteral("7"));
    EXPECT_EQ(opened.assessment->Location, QStringLiteral("Hall 1"));
    EXPECT_TRUE(opened.assessment->Tasks.empty());
    EXPECT_EQ(opened.message,
              QStringLiteral("The file \"%1\" was saved by an earlier version of the program and "
                             "holds no entries of the tasks, only the scores and the employee's "
                             "details.")
                  .arg(QDir::toNativeSeparators(path())));
}

// Opening takes no lock and makes no journal: the file's bytes, its time and the folder's
// entries stay, for a file in rollback mode, one in write-ahead mode (whose reader would
// otherwise leave -wal and -shm files), a folder that cannot be written, and a name that is not
// valid UTF-8.
TEST_F(SavedAssessmentTest, OpeningLeavesTheFileAndItsFolderUntouched) {
    struct Case {
        const char* what;
        QStringList statements;
        bool readOnlyFolder;
        QByteArray name;
    };
    // Each case changes one thing against the plain first one: the journal mode, the folder's
    // permissions or the file's name.
    const std::vector<Case> cases = {
        {"rollback journal", {}, false, "Ann OCRA Analysis.mdb"},
        {"write-ahead log", {"PRAGMA journal_mode=WAL"}, false, "Ann OCRA Analysis.mdb"},
        {"read-only folder", {}, true, "Ann OCRA Analysis.mdb"},
        {"a name that is no text", {}, false, "Ann \xe9 OCRA Analysis.mdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        savePlainDay();
        // Write-ahead mode is recorded in the file itself, so it still holds for the reader after
        // this connection has closed.
        if (!c.statements.isEmpty()) change(c.statements);
        QString file = path();
        if (c.name != "Ann OCRA Analysis.mdb") {
            const QByteArray target = QFile::encodeName(m_folder.path()) + '/' + c.name;
            // Renamed through the system call with raw bytes, as the byte E9 followed by a space
            // is not valid UTF-8.
            ASSERT_EQ(::rename(QFile::encodeName(path()).constData(), target.constData()), 0);
            // The program's spelling of such a name keeps the byte as U+DC00 + byte.
            file = m_folder.path() + QStringLiteral("/Ann ") + QChar(0xDC00 + 0xE9) +
                   QStringLiteral(" OCRA Analysis.mdb");
        }
        // Mode 0555 lets the folder be listed and its files opened, but no entry be made in it, so
        // a reader that needs a journal or a lock file would fail.
        if (c.readOnlyFolder) ::chmod(QFile::encodeName(m_folder.path()).constData(), 0555);
        const QMap<QString, QString> before = folderState(m_folder.path());
        const saved::OpenOutcome opened = saved::ReadSavedAssessment(file);
        EXPECT_TRUE(opened.assessment.has_value()) << opened.message.toStdString();
        // A refused file counts as 0 tasks here, so the check fails instead of reading an empty
        // optional, and the clean-up below still runs.
        EXPECT_EQ(opened.assessment ? opened.assessment->TaskCount : 0, 3);
        EXPECT_EQ(folderState(m_folder.path()), before);
        ::chmod(QFile::encodeName(m_folder.path()).constData(), 0755);
        ::unlink((QFile::encodeName(m_folder.path()) + '/' + c.name).constData());
        // The write permission has to be back before this, since entries of a read-only folder
        // cannot be removed. The next case then starts in an empty folder.
        QDir(m_folder.path()).removeRecursively();
        QDir().mkpath(m_folder.path());
    }
}

}  // namespace
