#pragma once

// How a click travels: a control's clicked() is turned by its screen into a signal of the screen
// (Main3::viewResultsClicked, OCRAResult::saveClicked, ...); this coordinator, the only object
// that knows every screen, catches it, runs the scoring in scoring:: through a ChecklistScreen
// view of the screens, and shows or hides screens; the Save screen then hands the record to
// SaveResults, which writes the two result files.

#include <QObject>
#include <memory>

#include "flow/toolkit/AssessmentState.h"
#include "flow/toolkit/HelpFiles.h"

namespace toolkit {
class Desktop;
}

class CautionStatement;
class EmployeeDetails;
class ExtraPics;
class Main3;
class OCRAResult;
class OCRATaskNo;
class PictureController;
class PictureOpenScreen;
class Save;
class ChecklistScreenView;

// Runs one assessment through its screens, in the order the assessor meets them. It owns every
// screen: each is created on first use and afterwards only hidden and shown again.
class AssessmentFlow final : public QObject {
    Q_OBJECT

public:
    // The flow asks everything of the desktop through the one it is given; help files are looked
    // up below applicationFolder.
    AssessmentFlow(AssessmentState& state, toolkit::Desktop& desktop,
                   const QString& applicationFolder, QObject* parent = nullptr);
    ~AssessmentFlow() override;
    Q_DISABLE_COPY_MOVE(AssessmentFlow)

    // Shows the caution statement, the first screen of a run.
    void start();

    // The program's help files; F1 opens the current one once helpKey() is installed as an event
    // filter on the application.
    toolkit::HelpFiles& helpFiles() { return m_help; }
    QObject& helpKey() { return m_helpKey; }

private:
    friend class ChecklistScreenView;

    CautionStatement& caution();
    EmployeeDetails& employee();
    OCRATaskNo& taskCount();
    Main3& checklist();
    OCRAResult& result();
    ExtraPics& extraPics();

    void accept();
    void continueToTaskCount();
    void confirmTaskCount();
    void nextTask();
    void viewResults();
    void backToChecklist();
    void openSaveScreen();
    void openPictureScreen();
    void openExtraPicturesScreen();
    void viewExtraPictures();
    void endProgram();

    AssessmentState& m_state;
    toolkit::Desktop& m_desktop;
    toolkit::HelpFiles m_help;
    toolkit::HelpKey m_helpKey;
    // Declared in the order of creation; the picture screens, which refer to the checklist's
    // picture area and to the viewer, go first when the flow is destroyed.
    std::unique_ptr<CautionStatement> m_caution;
    std::unique_ptr<EmployeeDetails> m_employee;
    std::unique_ptr<OCRATaskNo> m_taskCount;
    std::unique_ptr<Main3> m_checklist;
    std::unique_ptr<OCRAResult> m_result;
    std::unique_ptr<Save> m_save;
    std::unique_ptr<ExtraPics> m_extraPics;
    std::unique_ptr<PictureController> m_pictures;
    std::unique_ptr<PictureOpenScreen> m_openPicture;
    std::unique_ptr<PictureOpenScreen> m_openExtraPics;
    std::unique_ptr<ChecklistScreenView> m_checklistView;
};
