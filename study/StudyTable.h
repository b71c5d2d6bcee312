// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "scoring/DayScore.h"
#include "scoring/StandardIndex.h"

// A plant's saved assessments side by side: each saved file read (never written) and scored
// afresh from its entries, one row per assessment and one per task, and the columns that the
// study window, the CSV files and the spreadsheet all show. Needs Qt Core and Qt SQL only.
namespace study {

// A score or ratio as the results screen shows it ("1.25", "Infinite"), and its number when it
// is one: the shown value read back, so that a cell and its number never disagree.
struct ShownFigure {
    QString shown;
    std::optional<double> number;
    scoring::RiskArea area = scoring::RiskArea::Green;
};

// One arm of one task: the entries the actions come from and what the scoring made of them.
// One arm's OCRA index by ISO 11228-3 (to one decimal, as the results screen shows it) and its
// class; where the index cannot be worked out, why not instead.
struct StandardFigure {
    QString shown;  // "2.3", "Infinite"; empty when there is no index
    std::optional<double> number;
    std::optional<scoring::StandardClass> standardClass;
    QString notShownBecause;  // "no hours without recovery", "no duration multiplier"
};

struct TaskArm {
    QString minutes;         // the task's duration as entered
    QString actionsAMinute;  // the action frequency as entered
    double actualActions = 0;
    double referenceActions = 0;
    ShownFigure ratio;  // actual / reference actions of the task alone
};

struct StudyTask {
    int number = 0;  // 1 for the first task of the day
    QString name;    // as typed, or "Task N" where none was
    TaskArm left;
    TaskArm right;
};

// One saved assessment, as the study lists it.
struct StudyAssessment {
    QString file;  // the path it was read from
    QString employee, id, location;
    // The study's details as typed; empty (and no date) in a file of the first format.
    QString company, department, job, assessor;
    QDate observed;
    QDateTime savedAt;
    int taskCount = 0;
    ShownFigure left;  // the day's score of each arm
    ShownFigure right;
    StandardFigure leftStandard;  // the day's index of each arm by the standard
    StandardFigure rightStandard;
    std::vector<StudyTask> tasks;
};

// A file that could not be listed, with the reason (the message that names it).
struct UnreadFile {
    QString file;
    QString reason;
};

using StudyEntry = std::variant<StudyAssessment, UnreadFile>;

// "Green", "Yellow" or "Red".
QString AreaWord(scoring::RiskArea area);

// The worse of the two arms' day scores: the one in the higher area, and of two in the same area
// the higher number (an "Infinite" score is the highest).
const ShownFigure& WorseArm(const StudyAssessment& assessment);

// Reads one saved assessment and scores its day afresh from the entries, as the checklist's
// buttons and the results screen do, the standard's index with the saved shift (a file of the
// first format has none: the hours then come from the tasks, as the program takes them). A file
// that is no assessment, is damaged or was saved by an earlier version without its entries comes
// back as an UnreadFile with the reader's message. The file is opened read-only and as immutable.
StudyEntry ReadStudyFile(const QString& path);

// What a folder holds for the study: the files to read, in the order of their paths, and the
// folders below it that could not be listed (each as an UnreadFile).
struct FolderListing {
    std::vector<QString> files;
    std::vector<UnreadFile> unlisted;
};

// Every file under the folder, subfolders included, whose name ends in ".mdb" (the saved
// assessments' name, in any letter case). Symbolic links to folders are not followed, so a link
// back up the tree cannot make the walk endless. A folder that is not there is one unlisted entry.
FolderListing ListStudyFolder(const QString& folder);

// The most files read at once. Each reader opens one file at a time; more than a few gain little
// once the disk, not the processor, sets the pace.
inline constexpr int kMostReadingThreads = 4;

// Reads the files with ReadStudyFile and hands each entry to deliver, on the caller's thread and
// in the files' order, as it is read. The files are read on `threads` threads at once (at most
// kMostReadingThreads; 0 takes as many as the machine has processors where
// saved::ReadersRunApart(), and one otherwise; 1 reads them one after the other on the caller's
// thread). Once cancelled() is true no further entry is handed on, and no
// further file is begun; the call returns once the files begun are read.
void ReadStudyFiles(const std::vector<QString>& files, const std::function<bool()>& cancelled,
                    const std::function<void(StudyEntry&&)>& deliver, int threads = 0);

// Everything of a folder, read while the caller waits: the assessments and the files and folders
// that could not be read, each in the order of their paths.
struct StudyContents {
    std::vector<StudyAssessment> assessments;
    std::vector<UnreadFile> unread;
};
StudyContents ReadStudyFolder(const QString& folder, int threads = 0);

// A cell of a table: the text shown and written to CSV, and for a number the number itself
// (written to a spreadsheet as a number). An area cell also carries its area.
struct Cell {
    QString text;
    std::optional<double> number;
    std::optional<scoring::RiskArea> area;
};

// One column of a table: its header and how a row fills it.
template <typename Row>
struct Column {
    const char* header;
    Cell (*cell)(const Row&);
};

// The rows of the task table: one task of one assessment.
struct TaskOfAssessment {
    const StudyAssessment* assessment;
    const StudyTask* task;
};

// The columns of the assessments' table and of the tasks' table, in order.
std::span<const Column<StudyAssessment>> AssessmentColumns();
std::span<const Column<TaskOfAssessment>> TaskColumns();

// The task rows of the assessments, in order: every task of the first, then of the next.
std::vector<TaskOfAssessment> TaskRows(std::span<const StudyAssessment> assessments);

}  // namespace study
