// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Folders of saved assessments for the study's tests and benchmark: assessments saved by the
// program's own save, and beside them the files a plant's folder also holds (damaged databases,
// files of an earlier version, other SQLite files, files that are no database at all). Every
// helper returns false when it could not make its file, so that a caller can stop.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "results/AssessmentTables.h"
#include "results/Module1.h"
#include "scoring/ChecklistButtons.h"
#include "scoring/RecordedTasks.h"
#include "scoring/StandardIndex.h"

namespace studykit {

// Who an assessment is of.
struct Employee {
    QString name;
    QString id;
    QString location;
    StudyDetails study = {};
    // The tasks' names and notes, as many as were typed.
    std::vector<TaskTitle> taskTitles = {};
};

// A task whose entries pass: a ten-second cycle with a pinch a third of it, that many actions a
// minute, two hours without recovery, the force and the minutes given.
inline scoring::TaskChecklist plainTask(int actionsAMinute, int minutes = 240,
                                        const char* force = "Weak") {
    scoring::TaskChecklist task;
    for (scoring::SideChecklist* side : {&task.Left, &task.Right}) {
        side->CycleTime = "10";
        side->TaskDuration = std::to_string(minutes);
        side->ActionFrequency = std::to_string(actionsAMinute);
        side->RecoveryHours = "2";
        side->ForceLevel = force;
        side->GripType = scoring::GripKind::Pinch;
        side->GripFraction = scoring::CycleFraction::OneThird;
    }
    return task;
}

// The tasks recorded through the checklist's two buttons, as a run records them, in a record of
// program version 1.0 with the figures the scoring gives them; nothing when a task is refused.
inline std::optional<database::AssessmentRecord> recordedDay(
    const std::vector<scoring::TaskChecklist>& tasks) {
    scoring::ScoringState state;
    const auto count = static_cast<std::int16_t>(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const auto current = static_cast<std::int16_t>(i + 1);
        const scoring::ChecklistStep step = i + 1 < tasks.size()
                                                ? scoring::NextTask(state, count, current, tasks[i])
                                                : scoring::ViewResults(state, count, tasks[i], ".");
        if (!step.Recorded) return std::nullopt;
    }
    database::AssessmentRecord record;
    record.entries.ProgramVersion = QStringLiteral("1.0");
    record.entries.TaskCount = count;
    record.entries.Tasks = tasks;
    record.figures = scoring::RecordedTasks(state, count);
    return record;
}

// Saves the day (with the shift) as a run saves it: the tasks recorded through the checklist's two
// buttons, then "<saveName>.mdb" and "<saveName>.txt" written into the folder (made when it is not
// there).
inline bool saveAssessment(const QString& folder, const QString& saveName, const Employee& who,
                           const std::vector<scoring::TaskChecklist>& tasks,
                           const scoring::Shift& shift = {}) {
    if (!QDir().mkpath(folder) || tasks.empty()) return false;
    std::optional<database::AssessmentRecord> day = recordedDay(tasks);
    if (!day) return false;
    database::AssessmentRecord& record = *day;
    record.entries.SavedAt = QDateTime(QDate(2026, 12, 1), QTime(9, 30), Qt::UTC);
    record.entries.EmployeeName = who.name;
    record.entries.EmployeeId = who.id;
    record.entries.Location = who.location;
    record.entries.Study = who.study;
    record.entries.TaskTitles = who.taskTitles;
    record.entries.TaskTitles.resize(tasks.size());
    record.entries.Shift = shift;
    scoring::Table<14> summary;
    summary[summary::EmployeeName] = scoring::Value(StripApostrophes(who.name).toStdString());
    summary[summary::EmployeeId] = scoring::Value(StripApostrophes(who.id).toStdString());
    summary[summary::EmployeeLocation] =
        scoring::Value(StripApostrophes(who.location).toStdString());
    return SaveResults(folder, saveName, SavedResult{summary, record}, saving::Taken::Replace)
        .saved();
}

// Runs the statements on a database file of that name (made when it is not there).
inline bool runSql(const QString& path, const QStringList& statements) {
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("studykit-%1").arg(++counter);
    bool ran = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ran = db.open();
        for (const QString& statement : statements) {
            if (!ran) break;
            QSqlQuery query(db);
            ran = query.exec(statement);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ran;
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A database this program did not make: a table of its own and nothing else.
inline bool writeOtherSqlite(const QString& path) {
    return runSql(path, {QStringLiteral("CREATE TABLE Inventory (Item TEXT, Count INTEGER)"),
                         QStringLiteral("INSERT INTO Inventory VALUES ('bolts', 40)")});
}

// A file of an earlier version: the employee's details and the scores, no entries.
inline bool writeEarlierVersion(const QString& path) {
    return runSql(
        path,
        {QStringLiteral("CREATE TABLE EmployeeDetails (\"Employee Name\" VARCHAR(200), "
                        "\"Employee Number\" VARCHAR(200), \"Employee Location\" VARCHAR(200))"),
         QStringLiteral("INSERT INTO EmployeeDetails VALUES ('Old Timer', '1', 'Hall 0')"),
         QStringLiteral("CREATE TABLE OCRAResult (\"OCRA Score - Left Arm\" VARCHAR(200))"),
         QStringLiteral("INSERT INTO OCRAResult VALUES ('1.5')")});
}

// Turns a saved assessment into one of the first format, as saved before the additional factors,
// the shift and the standard's index were kept.
inline bool makeFirstFormat(const QString& path) {
    QStringList statements{QStringLiteral("UPDATE Assessment SET FormatVersion = 1"),
                           QStringLiteral("ALTER TABLE Assessment DROP COLUMN %1")
                               .arg(QLatin1String(assessment_tables::kShiftRecoveryHours)),
                           QStringLiteral("ALTER TABLE Assessment DROP COLUMN %1")
                               .arg(QLatin1String(assessment_tables::kRotatesLessThanHourly)),
                           QStringLiteral("DROP TABLE StandardIndex"),
                           QStringLiteral("DROP TABLE StandardTaskFigures")};
    for (const assessment_tables::EntryColumn& column : assessment_tables::kEntryColumns) {
        if (column.sinceFormat2) {
            statements << QStringLiteral("ALTER TABLE TaskEntry DROP COLUMN %1")
                              .arg(QLatin1String(column.name));
        }
    }
    return runSql(path, statements);
}

// A saved assessment cut short after its first 1,024 bytes, as a copy that broke off leaves it.
inline bool writeCutShort(const QString& savedFile, const QString& path) {
    QFile whole(savedFile);
    if (!whole.open(QIODevice::ReadOnly)) return false;
    return writeBytes(path, whole.read(1024));
}

// A saved assessment whose pages after the first are overwritten with noise.
inline bool writeScrambled(const QString& savedFile, const QString& path) {
    QFile whole(savedFile);
    if (!whole.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = whole.readAll();
    for (qsizetype i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) & 0xFF);
    return writeBytes(path, bytes);
}

}  // namespace studykit
