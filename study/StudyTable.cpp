// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/StudyTable.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "results/SavedAssessment.h"
#include "scoring/RecordedTasks.h"
#include "scoring/TaskRecording.h"
#include "toolkit/StudyDetails.h"

namespace study {

namespace {

// A figure as the results screen shows it, with its number read back from the text.
ShownFigure figureOf(const std::string& shown, scoring::RiskArea area) {
    ShownFigure figure;
    figure.shown = QString::fromStdString(shown);
    figure.area = area;
    bool isNumber = false;
    const double number = figure.shown.toDouble(&isNumber);  // "." always: the C locale's
    if (isNumber && std::isfinite(number)) figure.number = number;
    return figure;
}

// A task's own ratio, actual over reference actions, shown as the day's score is: "Infinite"
// (Red) with actions and no reference actions, "0" (Green) with neither.
ShownFigure ratioOf(double actual, double reference) {
    if (reference == 0.0) {
        return actual > 0.0 ? figureOf(std::string(scoring::kInfiniteScore), scoring::RiskArea::Red)
                            : figureOf(scoring::ShownScore(0.0, "."), scoring::RiskArea::Green);
    }
    const double ratio = actual / reference;
    if (!std::isfinite(ratio)) {
        return figureOf(std::string(scoring::kInfiniteScore), scoring::RiskArea::Red);
    }
    return figureOf(scoring::ShownScore(ratio, "."), scoring::AreaOf(ratio));
}

TaskArm armOf(const scoring::RecordedSide& recorded) {
    TaskArm arm;
    arm.minutes = QString::fromStdString(recorded.TaskDuration);
    arm.actionsAMinute = QString::fromStdString(recorded.ActionFrequency);
    arm.actualActions = recorded.ActualActions;
    arm.referenceActions = recorded.ReferenceActions;
    arm.ratio = ratioOf(recorded.ActualActions, recorded.ReferenceActions);
    return arm;
}

// The day scored from its entries, each task recorded once in order and the day scored once.
void scoreDay(const std::vector<scoring::TaskChecklist>& tasks, StudyAssessment& row) {
    scoring::ScoringState state;
    const auto count = static_cast<std::int16_t>(
        std::min<std::size_t>(tasks.size(), state.LeftTaskReference.size()));
    for (std::int16_t i = 0; i < count; ++i) {
        state.TaskBase = static_cast<std::int16_t>(i * scoring::log_entry::PerTask);
        scoring::RecordTask(state, tasks[static_cast<std::size_t>(i)]);
    }
    const scoring::DayResult day = scoring::ComputeDayScore(state, count, ".");
    row.left = figureOf(day.Left.ShownScore, day.Left.Area);
    row.right = figureOf(day.Right.ShownScore, day.Right.Area);
    int number = 0;
    for (const scoring::RecordedTask& task : scoring::RecordedTasks(state, count)) {
        row.tasks.push_back({++number, QString(), armOf(task.Left), armOf(task.Right)});
    }
}

StandardFigure standardOf(const scoring::StandardArm& arm) {
    StandardFigure figure;
    if (!arm.Index) {
        figure.notShownBecause = arm.Missing == scoring::NoIndex::NoRecoveryHours
                                     ? QStringLiteral("no hours without recovery")
                                     : QStringLiteral("no duration multiplier");
        return figure;
    }
    figure.shown = QString::fromStdString(arm.Shown);
    figure.standardClass = arm.Class;
    bool isNumber = false;
    const double number = figure.shown.toDouble(&isNumber);
    if (isNumber && std::isfinite(number)) figure.number = number;
    return figure;
}

void walk(const QString& folder, FolderListing& listing) {
    const QDir dir(folder);
    const QFileInfo info(folder);
    if (!info.isReadable() || !info.isExecutable()) {
        listing.unlisted.push_back({folder, QStringLiteral("The folder \"%1\" cannot be read.")
                                                .arg(QDir::toNativeSeparators(folder))});
        return;
    }
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            if (!entry.isSymLink()) walk(entry.filePath(), listing);
        } else if (entry.fileName().endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive)) {
            listing.files.push_back(entry.filePath());
        }
    }
}

Cell text(const QString& value) {
    return {value, std::nullopt, std::nullopt};
}

Cell whole(int value) {
    return {QString::number(value), static_cast<double>(value), std::nullopt};
}

// An entry as typed, a number when it reads as one.
Cell entered(const QString& value) {
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (isNumber && std::isfinite(number)) return {value, number, std::nullopt};
    return text(value);
}

// Actions to fifteen significant digits, which drops the noise of double precision.
Cell actions(double value) {
    return {QString::number(value, 'g', 15), value, std::nullopt};
}

Cell figure(const ShownFigure& value) {
    return {value.shown, value.number, std::nullopt};
}

Cell area(const ShownFigure& value) {
    return {AreaWord(value.area), std::nullopt, value.area};
}

// The index, or where there is none the reason, as a text.
Cell standardIndex(const StandardFigure& value) {
    if (!value.standardClass) {
        return text(QStringLiteral("not shown: %1").arg(value.notShownBecause));
    }
    return {value.shown, value.number, std::nullopt};
}

// The class with its wording, coloured by its area; empty where there is no index.
Cell standardClass(const StandardFigure& value) {
    if (!value.standardClass) return text(QString());
    return {QString::fromLatin1(scoring::StandardClassText(*value.standardClass).data()),
            std::nullopt, scoring::StandardArea(*value.standardClass)};
}

// The day observed as ISO 8601 (2026-12-01); empty where none was given.
Cell observedOn(const QDate& day) {
    return text(day.isValid() ? day.toString(Qt::ISODate) : QString());
}

Cell savedAt(const QDateTime& when) {
    return text(when.isValid() ? when.toString(Qt::ISODate) : QString());
}

constexpr Column<StudyAssessment> kAssessmentColumns[] = {
    {"Employee", [](const StudyAssessment& a) { return text(a.employee); }},
    {"ID", [](const StudyAssessment& a) { return text(a.id); }},
    {"Location", [](const StudyAssessment& a) { return text(a.location); }},
    {"Company", [](const StudyAssessment& a) { return text(a.company); }},
    {"Department", [](const StudyAssessment& a) { return text(a.department); }},
    {"Job", [](const StudyAssessment& a) { return text(a.job); }},
    {"Assessor", [](const StudyAssessment& a) { return text(a.assessor); }},
    {"Date", [](const StudyAssessment& a) { return observedOn(a.observed); }},
    {"Saved", [](const StudyAssessment& a) { return savedAt(a.savedAt); }},
    {"Tasks", [](const StudyAssessment& a) { return whole(a.taskCount); }},
    {"Left Score", [](const StudyAssessment& a) { return figure(a.left); }},
    {"Left Area", [](const StudyAssessment& a) { return area(a.left); }},
    {"Right Score", [](const StudyAssessment& a) { return figure(a.right); }},
    {"Right Area", [](const StudyAssessment& a) { return area(a.right); }},
    {"Left Standard Index", [](const StudyAssessment& a) { return standardIndex(a.leftStandard); }},
    {"Left Standard Class", [](const StudyAssessment& a) { return standardClass(a.leftStandard); }},
    {"Right Standard Index",
     [](const StudyAssessment& a) { return standardIndex(a.rightStandard); }},
    {"Right Standard Class",
     [](const StudyAssessment& a) { return standardClass(a.rightStandard); }},
    {"File", [](const StudyAssessment& a) { return text(QDir::toNativeSeparators(a.file)); }},
};

constexpr Column<TaskOfAssessment> kTaskColumns[] = {
    {"Employee", [](const TaskOfAssessment& t) { return text(t.assessment->employee); }},
    {"ID", [](const TaskOfAssessment& t) { return text(t.assessment->id); }},
    {"Location", [](const TaskOfAssessment& t) { return text(t.assessment->location); }},
    {"Task", [](const TaskOfAssessment& t) { return whole(t.task->number); }},
    {"Task Name", [](const TaskOfAssessment& t) { return text(t.task->name); }},
    {"Left Minutes", [](const TaskOfAssessment& t) { return entered(t.task->left.minutes); }},
    {"Left Actions a Minute",
     [](const TaskOfAssessment& t) { return entered(t.task->left.actionsAMinute); }},
    {"Left Actual Actions",
     [](const TaskOfAssessment& t) { return actions(t.task->left.actualActions); }},
    {"Left Reference Actions",
     [](const TaskOfAssessment& t) { return actions(t.task->left.referenceActions); }},
    {"Left Ratio", [](const TaskOfAssessment& t) { return figure(t.task->left.ratio); }},
    {"Left Area", [](const TaskOfAssessment& t) { return area(t.task->left.ratio); }},
    {"Right Minutes", [](const TaskOfAssessment& t) { return entered(t.task->right.minutes); }},
    {"Right Actions a Minute",
     [](const TaskOfAssessment& t) { return entered(t.task->right.actionsAMinute); }},
    {"Right Actual Actions",
     [](const TaskOfAssessment& t) { return actions(t.task->right.actualActions); }},
    {"Right Reference Actions",
     [](const TaskOfAssessment& t) { return actions(t.task->right.referenceActions); }},
    {"Right Ratio", [](const TaskOfAssessment& t) { return figure(t.task->right.ratio); }},
    {"Right Area", [](const TaskOfAssessment& t) { return area(t.task->right.ratio); }},
    {"File",
     [](const TaskOfAssessment& t) { return text(QDir::toNativeSeparators(t.assessment->file)); }},
};

// The file's path is the last column of both tables, so that a row can always be traced back.
constexpr bool endsWithFile(std::span<const Column<StudyAssessment>> a,
                            std::span<const Column<TaskOfAssessment>> t) {
    const auto same = [](const char* x, const char* y) {
        return std::string_view(x) == std::string_view(y);
    };
    return same(a.back().header, "File") && same(t.back().header, "File");
}
static_assert(endsWithFile(kAssessmentColumns, kTaskColumns));

int rank(scoring::RiskArea area) {
    return static_cast<int>(area);
}

}  // namespace

QString AreaWord(scoring::RiskArea area) {
    const std::string_view name = scoring::AreaName(area);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

const ShownFigure& WorseArm(const StudyAssessment& assessment) {
    const ShownFigure& left = assessment.left;
    const ShownFigure& right = assessment.right;
    if (rank(left.area) != rank(right.area)) {
        return rank(left.area) > rank(right.area) ? left : right;
    }
    if (!left.number) return left;
    if (!right.number) return right;
    return *right.number > *left.number ? right : left;
}

StudyEntry ReadStudyFile(const QString& path) {
    saved::OpenOutcome outcome = saved::ReadSavedAssessment(path);
    if (!outcome.assessment || outcome.detailsOnly) return UnreadFile{path, outcome.message};
    const saved::SavedAssessment& saved = *outcome.assessment;
    StudyAssessment row;
    row.file = path;
    row.employee = saved.EmployeeName;
    row.id = saved.EmployeeId;
    row.location = saved.Location;
    row.company = saved.Study.Company;
    row.department = saved.Study.Department;
    row.job = saved.Study.Job;
    row.assessor = saved.Study.Assessor;
    row.observed = saved.Study.Observed;
    row.savedAt = saved.SavedAt;
    row.taskCount = saved.TaskCount;
    scoreDay(saved.Tasks, row);
    for (StudyTask& task : row.tasks) {
        const auto at = static_cast<std::size_t>(task.number - 1);
        task.name = TaskCalled(at < saved.TaskTitles.size() ? saved.TaskTitles[at].Name : QString(),
                               task.number);
    }
    const scoring::StandardDay standard =
        scoring::ComputeStandardIndex(saved.Tasks, saved.Shift, ".");
    row.leftStandard = standardOf(standard.Left);
    row.rightStandard = standardOf(standard.Right);
    return row;
}

FolderListing ListStudyFolder(const QString& folder) {
    FolderListing listing;
    const QFileInfo info(folder);
    if (!info.exists()) {
        listing.unlisted.push_back({folder, QStringLiteral("The folder \"%1\" is not there.")
                                                .arg(QDir::toNativeSeparators(folder))});
    } else if (!info.isDir()) {
        listing.unlisted.push_back(
            {folder,
             QStringLiteral("\"%1\" is not a folder.").arg(QDir::toNativeSeparators(folder))});
    } else {
        walk(folder, listing);
    }
    return listing;
}

void ReadStudyFiles(const std::vector<QString>& files, const std::function<bool()>& cancelled,
                    const std::function<void(StudyEntry&&)>& deliver, int threads) {
    const std::size_t count = files.size();
    if (threads <= 0) {
        threads =
            saved::ReadersRunApart() ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
    }
    const auto readers = std::min<std::size_t>(std::clamp(threads, 1, kMostReadingThreads), count);
    if (readers <= 1) {
        for (const QString& file : files) {
            if (cancelled()) return;
            deliver(ReadStudyFile(file));
        }
        return;
    }

    // The readers take the files in turn and leave each entry in its place; the caller hands
    // them on in the files' order as they come.
    std::vector<std::optional<StudyEntry>> read(count);
    std::atomic<std::size_t> nextFile{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::jthread> workers;
    workers.reserve(readers);
    for (std::size_t r = 0; r < readers; ++r) {
        workers.emplace_back([&] {
            for (std::size_t i = nextFile++; i < count && !stop.load(); i = nextFile++) {
                StudyEntry entry = ReadStudyFile(files[i]);
                const std::lock_guard<std::mutex> lock(mutex);
                read[i] = std::move(entry);
                arrived.notify_all();
            }
        });
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_lock<std::mutex> lock(mutex);
        // Cancel is looked at while waiting too, so that it takes effect within a moment even
        // when a file on a slow disk holds a reader up.
        while (!read[i] && !cancelled()) arrived.wait_for(lock, std::chrono::milliseconds(20));
        if (!read[i]) break;
        StudyEntry entry = std::move(*read[i]);
        read[i].reset();
        lock.unlock();
        if (cancelled()) break;
        deliver(std::move(entry));
    }
    stop.store(true);
}

StudyContents ReadStudyFolder(const QString& folder, int threads) {
    FolderListing listing = ListStudyFolder(folder);
    StudyContents contents;
    contents.unread = std::move(listing.unlisted);
    ReadStudyFiles(
        listing.files, [] { return false; },
        [&contents](StudyEntry&& entry) {
            if (auto* row = std::get_if<StudyAssessment>(&entry)) {
                contents.assessments.push_back(std::move(*row));
            } else {
                contents.unread.push_back(std::get<UnreadFile>(std::move(entry)));
            }
        },
        threads);
    std::stable_sort(contents.unread.begin(), contents.unread.end(),
                     [](const UnreadFile& a, const UnreadFile& b) { return a.file < b.file; });
    return contents;
}

std::span<const Column<StudyAssessment>> AssessmentColumns() {
    return kAssessmentColumns;
}

std::span<const Column<TaskOfAssessment>> TaskColumns() {
    return kTaskColumns;
}

std::vector<TaskOfAssessment> TaskRows(std::span<const StudyAssessment> assessments) {
    std::vector<TaskOfAssessment> rows;
    for (const StudyAssessment& assessment : assessments) {
        for (const StudyTask& task : assessment.tasks) rows.push_back({&assessment, &task});
    }
    return rows;
}

}  // namespace study
