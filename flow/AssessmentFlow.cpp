// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/AssessmentFlow.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLocale>
#include <QShortcut>
#include <QString>
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <utility>

#include "flow/CautionStatement.h"
#include "flow/EmployeeDetails.h"
#include "flow/Main3.h"
#include "flow/OCRATaskNo.h"
#include "pictures/ExtraPics.h"
#include "pictures/Illustrations.h"
#include "pictures/PictureController.h"
#include "pictures/PictureOpenScreen.h"
#include "pictures/Video.h"
#include "report/ReportPrinter.h"
#include "results/Module1.h"
#include "results/OCRAResult.h"
#include "results/OpenSaved.h"
#include "results/OverwriteFile.h"
#include "results/Save.h"
#include "results/SaveController.h"
#include "results/SavedAssessment.h"
#include "scoring/ChecklistButtons.h"
#include "study/StudyWindow.h"
#include "toolkit/Desktop.h"
#include "toolkit/FileNames.h"
#include "toolkit/Toolkit.h"
#include "video/VideoController.h"
#include "video/VideoPlayer.h"
#include "video/VideoView.h"

namespace {

// The name the Save screen takes to write a file of this name again: the name before
// " OCRA Analysis.mdb", or the name without its extension for a file named otherwise.
QString savedName(const QString& file) {
    const QString name = QFileInfo(file).fileName();
    const QString suffix = QStringLiteral(" OCRA Analysis.mdb");
    if (name.endsWith(suffix, toolkit::fileNameCase())) return name.chopped(suffix.size());
    return QFileInfo(file).completeBaseName();
}

// Escape, or another key, on the screen presses its button of that name.
void pressOnKey(toolkit::Screen& screen, const QKeySequence& key, const char* button) {
    screen.pressOnKey(key, screen.findChild<QAbstractButton*>(QLatin1String(button)));
}

const QKeySequence kEscape(Qt::Key_Escape);

}  // namespace

AssessmentFlow::AssessmentFlow(AssessmentState& state, toolkit::Desktop& desktop,
                               const QString& applicationFolder, QObject* parent)
    : QObject(parent),
      m_state(state),
      m_desktop(desktop),
      m_help(desktop, applicationFolder),
      m_helpKey(m_help),
      m_illustrations([this](const QString& fileName, QSize pixels) {
          return m_drawings.picture(fileName, pixels);
      }),
      m_videos(std::make_unique<VideoController>(state, desktop)) {}

AssessmentFlow::~AssessmentFlow() = default;

void AssessmentFlow::start(const QString& savedFile) {
    m_studyAlone = false;
    m_fileAtStart = savedFile;
    toolkit::showModeless(&caution());
}

void AssessmentFlow::startWithStudy(const QString& folder) {
    m_studyAlone = true;
    study::StudyWindow& window = studyWindow();
    window.show();
    window.readFolder(folder);
}

// ---- Screens, created on first use --------------------------------------------------------

CautionStatement& AssessmentFlow::caution() {
    if (!m_caution) {
        m_caution = std::make_unique<CautionStatement>();
        connect(m_caution.get(), &CautionStatement::acceptClicked, this, &AssessmentFlow::accept);
        connect(m_caution.get(), &CautionStatement::exitClicked, this, &AssessmentFlow::endProgram);
        connect(m_caution.get(), &CautionStatement::closedByFrame, this,
                &AssessmentFlow::endProgram);
        // Escape is Exit before the day is entered; shown again between the checklist and the
        // results, it asks before the day's entries are given up.
        auto* escape = new QShortcut(kEscape, m_caution.get());
        connect(escape, &QShortcut::activated, this, [this] {
            if (m_state.CautionAccepted != 0) {
                endUnlessKept();
            } else {
                endProgram();
            }
        });
    }
    return *m_caution;
}

EmployeeDetails& AssessmentFlow::employee() {
    if (!m_employee) {
        m_employee = std::make_unique<EmployeeDetails>();
        connect(m_employee.get(), &EmployeeDetails::continueClicked, this,
                &AssessmentFlow::continueToTaskCount);
        connect(m_employee.get(), &EmployeeDetails::exitClicked, this, &AssessmentFlow::endProgram);
        connect(m_employee.get(), &EmployeeDetails::openSavedClicked, this,
                &AssessmentFlow::chooseSavedFile);
        connect(m_employee.get(), &EmployeeDetails::studyClicked, this, &AssessmentFlow::openStudy);
        connect(m_employee.get(), &EmployeeDetails::closedByFrame, this,
                &AssessmentFlow::endProgram);
        pressOnKey(*m_employee, kEscape, "Command2");  // Exit
    }
    return *m_employee;
}

OCRATaskNo& AssessmentFlow::taskCount() {
    if (!m_taskCount) {
        m_taskCount = std::make_unique<OCRATaskNo>();
        connect(m_taskCount.get(), &OCRATaskNo::okClicked, this, &AssessmentFlow::confirmTaskCount);
        connect(m_taskCount.get(), &OCRATaskNo::exitClicked, this, &AssessmentFlow::endProgram);
        connect(m_taskCount.get(), &OCRATaskNo::closedByFrame, this, &AssessmentFlow::endProgram);
        pressOnKey(*m_taskCount, kEscape, "Command1");  // Exit
    }
    return *m_taskCount;
}

Main3& AssessmentFlow::checklist() {
    if (!m_checklist) {
        m_checklist = std::make_unique<Main3>(m_illustrations);
        Main3* screen = m_checklist.get();
        connect(screen, &Main3::nextTaskClicked, this, &AssessmentFlow::nextTask);
        connect(screen, &Main3::viewResultsClicked, this, &AssessmentFlow::viewResults);
        connect(screen, &Main3::loadPictureClicked, this, &AssessmentFlow::openPictureScreen);
        connect(screen, &Main3::playVideoClicked, this, &AssessmentFlow::playVideo);
        connect(screen, &Main3::loadExtraPicturesClicked, this,
                &AssessmentFlow::openExtraPicturesScreen);
        connect(screen, &Main3::viewExtraPicturesClicked, this, &AssessmentFlow::viewExtraPictures);
        connect(screen, &Main3::exitClicked, this, &AssessmentFlow::endUnlessKept);
        connect(screen, &Main3::taskChosen, this, &AssessmentFlow::goToTask);
        connect(screen, &Main3::closedByFrame, this, &AssessmentFlow::endUnlessKept);
    }
    return *m_checklist;
}

OCRAResult& AssessmentFlow::result() {
    if (!m_result) {
        m_result = std::make_unique<OCRAResult>();
        connect(m_result.get(), &OCRAResult::printReportClicked, this,
                &AssessmentFlow::printReport);
        connect(m_result.get(), &OCRAResult::reductionMeasuresClicked, this,
                &AssessmentFlow::showReductionMeasures);
        connect(m_result.get(), &OCRAResult::surfaceHovered, this, [this] {
            m_help.files().setApplicationHelpFile(QStringLiteral("\\Helpfile\\helpfile.hlp"));
        });
        connect(m_result.get(), &OCRAResult::saveClicked, this, &AssessmentFlow::openSaveScreen);
        connect(m_result.get(), &OCRAResult::backClicked, this, &AssessmentFlow::backToChecklist);
        connect(m_result.get(), &OCRAResult::exitClicked, this, &AssessmentFlow::endUnlessKept);
        connect(m_result.get(), &OCRAResult::closedByFrame, this, &AssessmentFlow::endUnlessKept);
        // Escape ends nothing here: the day's entries are kept until saved or given up.
        pressOnKey(*m_result, QKeySequence(Qt::CTRL | Qt::Key_P), "Command4");  // Print Report
        pressOnKey(*m_result, QKeySequence(Qt::CTRL | Qt::Key_S), "Command7");  // Save
    }
    return *m_result;
}

PictureController& AssessmentFlow::pictures() {
    if (!m_pictures) {
        // The picture screens are made together, and their controller is bound to them.
        m_extraPics = std::make_unique<ExtraPics>();
        m_openPicture = std::make_unique<PictureOpenScreen>(PictureOpenScreen::kTaskPicture,
                                                            m_state, m_desktop, m_desktop.drives());
        m_openExtraPics = std::make_unique<PictureOpenScreen>(
            PictureOpenScreen::kExtraPictures, m_state, m_desktop, m_desktop.drives());
        m_pictures = std::make_unique<PictureController>(
            m_state, m_desktop, m_desktop.drives(),
            PictureScreens{*m_openPicture, *m_openExtraPics, *m_extraPics,
                           checklist().taskPictureArea()});
        // Escape on each is its Exit or Close.
        pressOnKey(*m_openPicture, kEscape, "Command1");
        pressOnKey(*m_openExtraPics, kEscape, "Command1");
        pressOnKey(*m_extraPics, kEscape, "Command1");
    }
    return *m_pictures;
}

ExtraPics& AssessmentFlow::extraPics() {
    pictures();
    return *m_extraPics;
}

study::StudyWindow& AssessmentFlow::studyWindow() {
    if (!m_study) {
        m_study = std::make_unique<study::StudyWindow>(m_desktop);
        connect(m_study.get(), &study::StudyWindow::openRequested, this,
                &AssessmentFlow::openFromStudy);
        connect(m_study.get(), &study::StudyWindow::closed, this, &AssessmentFlow::studyClosed);
        // Escape stops a reading under way, as Cancel does, and otherwise is Close.
        study::StudyWindow* window = m_study.get();
        auto* escape = new QShortcut(kEscape, window);
        connect(escape, &QShortcut::activated, window, [window] {
            auto* cancel = window->findChild<QAbstractButton*>(QStringLiteral("StudyCancel"));
            if (cancel != nullptr && cancel->isVisible() && cancel->isEnabled()) {
                cancel->click();
            } else {
                window->closeWindow();
            }
        });
    }
    return *m_study;
}

VideoPlayer& AssessmentFlow::videoPlayer() {
    if (!m_videoPlayer) {
        m_videoPlayer = std::make_unique<VideoPlayer>();
        VideoPlayer* player = m_videoPlayer.get();
        connect(player, &VideoPlayer::openVideoClicked, this,
                [this, player] { m_videos->chooseVideo(*player); });
        // The marks, and the frame rate they are timed by once the video is open.
        connect(player, &VideoPlayer::marksChanged, this,
                [this, player] { m_videos->keepMarks(*player); });
        connect(&player->view(), &VideoView::opened, this,
                [this, player] { m_videos->keepMarks(*player); });
        connect(player, &VideoPlayer::videoFailed, this, [this, player](const QString& reason) {
            m_videos->reportFailure(*player, reason);
        });
        connect(player, &VideoPlayer::useForTaskClicked, this, &AssessmentFlow::useVideoForTask);
    }
    return *m_videoPlayer;
}

// ---- The road of one assessment -----------------------------------------------------------

void AssessmentFlow::accept() {
    if (m_state.CautionAccepted != 0) {
        // Only a View Results that passed shows the caution statement again, and it filled the
        // results screen first.
        toolkit::showModeless(&result());
        toolkit::hideScreen(&caution());
        return;
    }
    toolkit::showModeless(&employee());
    toolkit::hideScreen(&caution());
    m_state.CautionAccepted = 1;
    if (!m_fileAtStart.isEmpty()) openSavedFile(std::exchange(m_fileAtStart, QString()));
}

void AssessmentFlow::chooseSavedFile() {
    const QString folder =
        m_openedFile.isEmpty() ? QDir::homePath() : QFileInfo(m_openedFile).absolutePath();
    const QString path = m_desktop.chooseFileToOpen(QStringLiteral("Open Saved Assessment"), folder,
                                                    QStringLiteral("Saved assessments (*.mdb)"));
    if (!path.isEmpty()) openSavedFile(path);
}

void AssessmentFlow::openSavedFile(const QString& path) {
    // The file is read and checked whole, and its pictures looked for, off the window's thread
    // before any screen changes.
    saved::OpenedForWindow read =
        saved::ReadSavedForWindow(path, m_desktop.drives().fileCallGate());
    saved::OpenOutcome& outcome = read.outcome;
    if (!outcome.assessment) {
        m_desktop.message(outcome.message);
        return;
    }
    const saved::SavedAssessment& opened = *outcome.assessment;
    if (outcome.detailsOnly) {
        if (m_desktop.ask(
                outcome.message + QStringLiteral("\n\nFill in the employee's details from it?"),
                QStringLiteral("Yes"), QStringLiteral("No"))) {
            employee().fillDetails(opened.EmployeeName, opened.EmployeeId, opened.Location);
        }
        return;
    }

    employee().fillDetails(opened.EmployeeName, opened.EmployeeId, opened.Location);
    employee().fillStudy(opened.Study);
    taskCount().setStartNumber(opened.TaskCount);
    m_state.TaskTitles = opened.TaskTitles;
    taskCount().setShift(opened.Shift);
    m_openedTasks = opened.Tasks;
    m_openedFile = QFileInfo(path).absoluteFilePath();
    m_openedSavedAt = opened.SavedAt;
    m_openedTaskPicture.clear();
    m_openedExtraPictures.clear();
    QStringList missing;
    const auto keep = [&missing](const QByteArray& bytes, bool there) {
        const QString file = toolkit::fileNameFromBytes(bytes);
        if (there) return file;
        missing << toolkit::shownFileName(QDir::toNativeSeparators(file));
        return QString();
    };
    if (!opened.TaskPicture.isEmpty()) {
        m_openedTaskPicture = keep(opened.TaskPicture, read.taskPictureThere);
    }
    for (std::size_t i = 0; i < opened.ExtraPictures.size(); ++i) {
        const bool there = i < read.extraPicturesThere.size() && read.extraPicturesThere[i];
        const QString file = keep(opened.ExtraPictures[i], there);
        if (!file.isEmpty()) m_openedExtraPictures << file;
    }
    // The videos and their marks come back with their tasks; a video no longer there keeps its
    // marks and is named once, here.
    m_state.TaskVideos.clear();
    QStringList missingVideos;
    for (std::size_t i = 0; i < opened.Videos.size(); ++i) {
        const saved::SavedVideo& video = opened.Videos[i];
        const auto index = static_cast<std::size_t>(video.Task - 1);
        if (m_state.TaskVideos.size() <= index) m_state.TaskVideos.resize(index + 1);
        const QString file = toolkit::fileNameFromBytes(video.File);
        m_state.TaskVideos[index] = TaskVideo{file, video.FramesPerSecond, video.Marks};
        const bool there = i < read.videosThere.size() && read.videosThere[i];
        if (!there) missingVideos << toolkit::shownFileName(QDir::toNativeSeparators(file));
    }
    if (m_save) m_save->startIn(QFileInfo(m_openedFile).absolutePath(), savedName(m_openedFile));
    if (!missing.isEmpty()) {
        m_desktop.message(QStringLiteral("These pictures of the saved assessment are no longer "
                                         "there and are left out:\n") +
                          missing.join(QLatin1Char('\n')));
    }
    if (!missingVideos.isEmpty()) {
        m_desktop.message(QStringLiteral("These videos of the saved assessment are no longer "
                                         "there; their marks are kept, and Play Video asks for "
                                         "the file again:\n") +
                          missingVideos.join(QLatin1Char('\n')));
    }
    // The file dialog and the messages took the window's activation: it comes back to the
    // employee screen, with the focus on Continue, the next step.
    EmployeeDetails& screen = employee();
    toolkit::showModeless(&screen);
    screen.focusContinue();
}

void AssessmentFlow::openStudy() {
    const bool first = !m_study;
    study::StudyWindow& window = studyWindow();
    window.show();
    window.raise();
    window.activateWindow();
    if (first && !m_openedFile.isEmpty()) window.readFolder(QFileInfo(m_openedFile).absolutePath());
}

void AssessmentFlow::openFromStudy(const QString& path) {
    if (m_studyAlone) {
        start(path);
        return;
    }
    if (!m_employee || !m_employee->isVisible()) {
        m_desktop.message(
            QStringLiteral("A saved assessment opens from the employee screen, "
                           "before the tasks are entered."));
        return;
    }
    openSavedFile(path);
    m_employee->raise();
    m_employee->activateWindow();
}

void AssessmentFlow::studyClosed() {
    if (m_studyAlone) endProgram();
}

void AssessmentFlow::continueToTaskCount() {
    EmployeeDetails& screen = employee();
    screen.focusNameBox();
    toolkit::showModeless(&taskCount());
    // The boxes keep what was typed; the Save screen later starts from the name as typed.
    toolkit::hideScreen(&screen);
    m_state.EmployeeName = StripApostrophes(toScoringValue(screen.nameAsTyped()));
    m_state.ResultSummary[summary::EmployeeName] = m_state.EmployeeName;
    m_state.EmployeeId = StripApostrophes(toScoringValue(screen.idAsTyped()));
    m_state.ResultSummary[summary::EmployeeId] = m_state.EmployeeId;
    m_state.EmployeeLocation = StripApostrophes(toScoringValue(screen.locationAsTyped()));
    m_state.ResultSummary[summary::EmployeeLocation] = m_state.EmployeeLocation;
    m_state.EmployeeNameAsTyped = screen.nameAsTyped();
    m_state.EmployeeIdAsTyped = screen.idAsTyped();
    m_state.EmployeeLocationAsTyped = screen.locationAsTyped();
    m_state.Study = screen.study();
}

void AssessmentFlow::confirmTaskCount() {
    m_state.TaskCount = taskCount().shownNumber();
    m_state.Shift = taskCount().shift();
    if (m_state.TaskCount == 0) {
        m_desktop.message(
            QStringLiteral("Number of tasks cannot be zero. Choose again or exit OCRA"),
            QStringLiteral("Error"));
        return;
    }
    Main3& screen = checklist();
    toolkit::showModeless(&screen);
    toolkit::hideScreen(&taskCount());
    m_drafts.assign(static_cast<std::size_t>(m_state.TaskCount), std::nullopt);
    m_state.TaskTitles.resize(static_cast<std::size_t>(m_state.TaskCount));
    m_reached = 0;
    showTaskNumber(1);
    loadOpenedPictures();
}

void AssessmentFlow::showTaskNumber(int task) {
    Main3& screen = checklist();
    m_state.CurrentTask = static_cast<std::int16_t>(task);
    m_reached = std::max(m_reached, task);
    const auto index = static_cast<std::size_t>(task - 1);
    screen.resetEntries();
    if (index < m_state.TaskEntries.size()) {
        screen.showTask(m_state.TaskEntries[index]);
    } else if (index < m_drafts.size() && m_drafts[index]) {
        screen.showTask(*m_drafts[index]);
    } else if (index < m_openedTasks.size()) {
        screen.showTask(m_openedTasks[index]);
    }
    screen.setTaskTitle(index < m_state.TaskTitles.size() ? m_state.TaskTitles[index]
                                                          : TaskTitle{});
    screen.setTaskLabel(QStringLiteral("Task %1").arg(task));
    screen.setNextTaskVisible(task < m_state.TaskCount);
    screen.setViewResultsVisible(task == m_state.TaskCount);
    refreshTaskList();
    screen.showFirstPage();
    // The player, when open, shows the task's own video and marks.
    if (m_videoPlayer) m_videos->followTask(*m_videoPlayer);
    screen.focusNextStep();
}

void AssessmentFlow::keepTitle() {
    const int task = m_state.CurrentTask;
    if (task < 1) return;
    const auto index = static_cast<std::size_t>(task - 1);
    if (m_state.TaskTitles.size() <= index) m_state.TaskTitles.resize(index + 1);
    m_state.TaskTitles[index] = checklist().taskTitle();
}

void AssessmentFlow::refreshTaskList() {
    QStringList tasks;
    for (int n = 1; n <= m_reached; ++n) {
        const auto at = static_cast<std::size_t>(n - 1);
        const QString name =
            at < m_state.TaskTitles.size() ? m_state.TaskTitles[at].Name : QString();
        const QString called = TaskCalled(name, n);
        tasks << (called == QStringLiteral("Task %1").arg(n)
                      ? called
                      : QStringLiteral("Task %1: %2").arg(n).arg(called));
    }
    checklist().setTaskList(tasks, m_state.CurrentTask);
}

bool AssessmentFlow::keepTaskOnView() {
    Main3& screen = checklist();
    const int task = m_state.CurrentTask;
    if (task < 1) return false;
    const auto index = static_cast<std::size_t>(task - 1);
    keepTitle();
    const scoring::TaskChecklist onScreen = screen.readTask();
    if (index < m_state.TaskEntries.size()) {
        const std::vector<scoring::TaskFault> faults = scoring::FindFaults(onScreen);
        if (!faults.empty()) {
            refuse(faults);
            return false;
        }
        m_state.TaskEntries[index] = onScreen;
        return true;
    }
    if (m_drafts.size() <= index) m_drafts.resize(index + 1);
    m_drafts[index] = onScreen;
    return true;
}

void AssessmentFlow::goToTask(int task) {
    if (task < 1 || task > m_reached || task == m_state.CurrentTask) return;
    if (!keepTaskOnView()) {
        // The task list goes back to the task that stays on view, its entries as they are.
        refreshTaskList();
        return;
    }
    showTaskNumber(task);
}

void AssessmentFlow::refuse(const std::vector<scoring::TaskFault>& faults) {
    QStringList messages;
    for (const scoring::TaskFault& fault : faults) messages << fromScoringText(fault.Message);
    m_desktop.message(messages.join(QLatin1Char('\n')));
    checklist().focusEntry(faults.front().Entry, faults.front().Right);
}

void AssessmentFlow::loadOpenedPictures() {
    if (!m_openedTaskPicture.isEmpty()) {
        pictures().reloadTaskPicture(std::exchange(m_openedTaskPicture, QString()));
    }
    for (const QString& file : std::exchange(m_openedExtraPictures, QStringList())) {
        pictures().reloadExtraPicture(file);
    }
}

void AssessmentFlow::keepEntries(int task, const scoring::TaskChecklist& entries) {
    // A repeated View Results records the last task anew, so its entries are the newest.
    if (task < 1) return;
    const auto index = static_cast<std::size_t>(task - 1);
    if (m_state.TaskEntries.size() <= index) m_state.TaskEntries.resize(index + 1);
    m_state.TaskEntries[index] = entries;
}

void AssessmentFlow::nextTask() {
    const int task = m_state.CurrentTask;
    const auto index = static_cast<std::size_t>(std::max(task - 1, 0));
    if (index < m_state.TaskEntries.size()) {
        // A task recorded before, gone back to: kept again when it still passes, then the next.
        if (keepTaskOnView()) showTaskNumber(task + 1);
        return;
    }
    const scoring::ChecklistStep step = scoring::NextTask(
        m_state.Scoring, m_state.TaskCount, m_state.CurrentTask, checklist().readTask());
    if (step.Recorded) {
        keepTitle();
        keepEntries(task, *step.Recorded);
        if (index < m_drafts.size()) m_drafts[index].reset();
    }
    carryOut(step);
}

void AssessmentFlow::viewResults() {
    const std::string decimalSeparator = toScoringText(QLocale().decimalPoint());
    const auto count = static_cast<std::size_t>(std::max<int>(m_state.TaskCount, 0));
    // The day is scored from each task's entries as now kept, the last as the checklist holds
    // it: a change of any task since it was recorded counts, and a day with nothing changed
    // scores as before.
    keepTitle();
    const std::size_t earlier = std::min(m_state.TaskEntries.size(), count > 0 ? count - 1 : 0);
    const scoring::ChecklistStep step = scoring::ViewResultsAgain(
        m_state.Scoring, m_state.TaskCount, std::span(m_state.TaskEntries).first(earlier),
        checklist().readTask(), decimalSeparator);
    if (step.Recorded) keepEntries(m_state.TaskCount, *step.Recorded);
    carryOut(step);
}

void AssessmentFlow::carryOut(const scoring::ChecklistStep& step) {
    Main3& screen = checklist();
    switch (step.Go) {
        case scoring::ChecklistStep::Next::Stay: {
            // Every missing entry in one box, then the focus on the first of them.
            QStringList messages;
            for (const std::string& message : step.Messages) messages << fromScoringText(message);
            if (!messages.isEmpty()) m_desktop.message(messages.join(QLatin1Char('\n')));
            if (step.FirstFault) screen.focusEntry(step.FirstFault->Entry, step.FirstFault->Right);
            return;
        }
        case scoring::ChecklistStep::Next::NextTask:
            showTaskNumber(step.Task);
            return;
        case scoring::ChecklistStep::Next::Results: {
            // The first result creates the results screen; it is filled before it is shown.
            const auto text = [](std::string_view scoringText) {
                return fromScoringText(std::string(scoringText));
            };
            m_shown = {text(step.Result.Left.ShownScore),
                       text(scoring::RecommendationText(step.Result.Left.Area)),
                       text(step.Result.Right.ShownScore),
                       text(scoring::RecommendationText(step.Result.Right.Area))};
            result().setResultCaptions(m_shown);
            result().setAreas(step.Result.Left.Area, step.Result.Right.Area);
            showStandardIndex();
            toolkit::showModeless(&caution());
            toolkit::hideScreen(&screen);
            return;
        }
    }
}

void AssessmentFlow::showStandardIndex() {
    const std::string decimalSeparator = toScoringText(QLocale().decimalPoint());
    const auto count = std::min(m_state.TaskEntries.size(),
                                static_cast<std::size_t>(std::max<int>(m_state.TaskCount, 0)));
    const scoring::StandardDay day = scoring::ComputeStandardIndex(
        std::span(m_state.TaskEntries).first(count), m_state.Shift, decimalSeparator);
    const auto line = [](const scoring::StandardArm& arm) -> std::pair<QString, QString> {
        if (arm.Missing == scoring::NoIndex::NoRecoveryHours) {
            return {QStringLiteral("ISO 11228-3: no hours without recovery"),
                    QStringLiteral("ISO 11228-3 OCRA index not shown: no hours without adequate "
                                   "recovery were entered for the shift or held by a task")};
        }
        if (!arm.Index) {
            const QString minutes = QLocale().toString(arm.TotalMinutes, 'g', 6);
            return {QStringLiteral("ISO 11228-3: not shown (%1 min)").arg(minutes),
                    QStringLiteral("ISO 11228-3 OCRA index not shown: this version knows the "
                                   "duration multiplier for 421 to 480 minutes of repetitive "
                                   "tasks, each task's own too where they rotate less often "
                                   "than hourly; this day has %1")
                        .arg(minutes)};
        }
        const QString shown = QString::fromStdString(arm.Shown);
        const QString area = QString::fromLatin1(scoring::StandardAreaName(arm.Class));
        const QString rule = arm.Rule == scoring::MultitaskRule::Complex
                                 ? QStringLiteral(", complex multitask rule")
                                 : QString();
        return {QStringLiteral("ISO 11228-3: %1 %2").arg(shown, area),
                QStringLiteral("ISO 11228-3 OCRA index: %1, %2%3")
                    .arg(shown, QString::fromLatin1(scoring::StandardClassText(arm.Class)), rule)};
    };
    const auto [left, leftSpoken] = line(day.Left);
    const auto [right, rightSpoken] = line(day.Right);
    result().setStandardLines(left, leftSpoken, right, rightSpoken);
}

void AssessmentFlow::backToChecklist() {
    toolkit::hideScreen(&result());
    toolkit::showModeless(&checklist());
}

// ---- Saving and pictures ------------------------------------------------------------------

void AssessmentFlow::openSaveScreen() {
    if (!m_saving) {
        m_save = std::make_unique<Save>(m_state, m_desktop.drives(), employee().nameAsTyped());
        if (!m_openedFile.isEmpty()) {
            m_save->startIn(QFileInfo(m_openedFile).absolutePath(), savedName(m_openedFile));
        }
        m_overwrite = std::make_unique<OverwriteFile>();
        m_saving = std::make_unique<SaveController>(m_state, m_desktop, m_desktop.drives(),
                                                    m_desktop, *m_save, *m_overwrite);
        pressOnKey(*m_save, kEscape, "Command2");       // Exit
        pressOnKey(*m_overwrite, kEscape, "Command5");  // New Filename
    }
    m_saving->saveResult(m_shown);
}

void AssessmentFlow::openPictureScreen() {
    pictures().showTaskPictureScreen();
}

void AssessmentFlow::openExtraPicturesScreen() {
    pictures().showExtraPicturesScreen();
}

void AssessmentFlow::viewExtraPictures() {
    pictures().viewExtraPictures();
}

void AssessmentFlow::playVideo() {
    m_videos->playVideo(videoPlayer());
}

void AssessmentFlow::useVideoForTask() {
    const scoring::VideoFigures figures = videoPlayer().figures();
    Main3& screen = checklist();
    screen.showTask(
        scoring::FillFromVideo(screen.readTask(), figures, Main3::kFrequencyTakesDecimal));
    const std::vector<scoring::FractionProposal> proposals = scoring::ProposeFractions(figures);
    if (proposals.empty()) return;
    QStringList lines;
    for (const scoring::FractionProposal& p : proposals) {
        lines << QStringLiteral("%1 %2: %3 (%4% of the cycle)")
                     .arg(p.Left ? QStringLiteral("Left") : QStringLiteral("Right"),
                          fromScoringText(scoring::JointName(p.Region)).toLower(),
                          fromScoringText(scoring::FractionCaption(p.Option)),
                          QString::number(std::lround(p.Share * 100)));
    }
    if (m_desktop.ask(QStringLiteral("The posture regions marked on the video propose these "
                                     "options:\n") +
                          lines.join(QLatin1Char('\n')) +
                          QStringLiteral("\n\nChoose them on the checklist?"),
                      QStringLiteral("Choose Them"), QStringLiteral("Leave Them"))) {
        screen.showTask(scoring::ApplyFractions(screen.readTask(), proposals));
    }
}

void AssessmentFlow::printReport() {
    if (!m_reportPrinter) {
        m_reportPrinter = std::make_unique<ReportPrinter>(m_desktop);
        // The dialogs start where the saved assessment of this run was opened.
        m_reportPrinter->noteFile(m_openedFile);
    }
    OCRAResult& shown = result();
    EmployeeDetails& typed = employee();
    report::ReportSources sources;
    sources.employee = {typed.nameAsTyped(), typed.idAsTyped(), typed.locationAsTyped()};
    sources.shown = {m_shown.leftScore, m_shown.rightScore};
    sources.pictures = report::ShownPictures(pictures().show(), checklist().taskPictureArea(),
                                             extraPics(), m_state);
    sources.openedFile = m_openedFile;
    sources.openedSavedAt = m_openedSavedAt;
    sources.openedTasks = m_openedTasks;
    m_reportPrinter->preview(report::GatherReport(m_state, std::move(sources)), &shown);
}

void AssessmentFlow::showReductionMeasures() {
    // The figures the report prints for the day as the results screen shows it.
    EmployeeDetails& typed = employee();
    report::ReportSources sources;
    sources.employee = {typed.nameAsTyped(), typed.idAsTyped(), typed.locationAsTyped()};
    sources.shown = {m_shown.leftScore, m_shown.rightScore};
    report::ReportInput day = report::GatherReport(m_state, std::move(sources));
    m_help.showReductionMeasures(
        help::ReductionDay{std::move(day.figures), std::move(day.standard)});
}

void AssessmentFlow::endUnlessKept() {
    // The day's entries are on the checklist and the results screen, and a save ends the program,
    // so what is shown there is never saved yet: Exit and the frame's close ask.
    if (!m_desktop.ask(QStringLiteral("End the assessment without saving?"), QStringLiteral("End"),
                       QStringLiteral("Cancel"))) {
        return;
    }
    m_desktop.endProgram();
}

void AssessmentFlow::endProgram() {
    m_desktop.endProgram();
}
