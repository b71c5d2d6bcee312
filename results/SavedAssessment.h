// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "scoring/StandardIndex.h"
#include "scoring/TaskChecklist.h"
#include "scoring/VideoMarks.h"
#include "toolkit/AssessmentState.h"
#include "toolkit/StudyDetails.h"

// A saved assessment read back from its database file, for a later run to continue from. Needs
// Qt Core and Qt SQL only.
namespace saved {

// The format of the tables this program writes; it reads this one and every earlier one. Format
// 2 added the additional factors, the shift and the standard's index; format 3 the study's
// details in Assessment, the table TaskTitle and action frequencies with one decimal; format 4
// the tables TaskVideo and VideoMarks.
inline constexpr int kFormatVersion = 4;
// The most tasks a day holds.
inline constexpr int kMostTasks = 15;
// The longest text a file may hold in one entry: as long as the entry boxes take.
inline constexpr int kLongestText = kLongestEntry;

// The most marks a file may hold on all its videos together.
inline constexpr int kMostMarks = 100000;

// A task's video as saved: the task (1 first), the file system's bytes of its path (empty when
// only marks are kept), the frames a second it was marked at, and the marks in frame order.
struct SavedVideo {
    int Task = 1;
    QByteArray File;
    double FramesPerSecond = 0;
    std::vector<scoring::VideoMark> Marks;

    friend bool operator==(const SavedVideo&, const SavedVideo&) = default;
};

// Starts SQLite for readers on several threads at once: without the memory statistics it keeps by
// default, which this program never reads and which take one lock of the whole process on every
// allocation, so that four threads reading files read them slower than one. Call it first in main,
// while the program has one thread and before any database is opened. False, and then files are
// best read one at a time, when SQLite had already started.
bool StartDatabaseEngine();
// Whether StartDatabaseEngine took effect in this process.
bool ReadersRunApart();

// Everything a saved assessment holds that a later run needs.
struct SavedAssessment {
    int FormatVersion = kFormatVersion;
    QString ProgramVersion;
    QDateTime SavedAt;
    int TaskCount = 0;
    // As typed, apostrophes kept.
    QString EmployeeName, EmployeeId, Location;
    // The study's details; empty (and no date) in a file of format 1.
    StudyDetails Study;
    // One per task: its name and note, both empty where none was typed and in a file of format 1.
    std::vector<TaskTitle> TaskTitles;
    // The file system's bytes of the pictures' paths; TaskPicture is empty when none was loaded.
    QByteArray TaskPicture;
    std::vector<QByteArray> ExtraPictures;
    // One per task, every entry as its control held it.
    std::vector<scoring::TaskChecklist> Tasks;
    // The shift; a file of format 1 has none entered, so the hours come from the tasks.
    scoring::Shift Shift;
    // The tasks' videos and their marks, by task; a task without either has none. Files saved
    // before videos were kept have none.
    std::vector<SavedVideo> Videos;
};

// What opening a file gave: the assessment, or one message naming the file and what is wrong;
// detailsOnly is set (with the employee's details filled) for a file saved before entries were
// kept.
struct OpenOutcome {
    std::optional<SavedAssessment> assessment;
    QString message;
    bool detailsOnly = false;
};

// Reads a saved assessment from a database file. Every table, row and value is checked before
// anything is returned, so an outcome holds either the whole assessment or none of it. The file
// is opened read-only and as immutable: nothing is locked, no journal is made, and neither the
// file nor its folder changes (a read-only folder works too).
OpenOutcome ReadSavedAssessment(const QString& path);

}  // namespace saved
