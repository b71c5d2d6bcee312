#pragma once

#include <QString>
#include <QWidget>

#include "flow/toolkit/AssessmentState.h"
#include "flow/toolkit/Screen.h"

class DriveList;
class FolderList;
class OverwriteFile;
class QLineEdit;
namespace toolkit {
class Desktop;
}

// The Save screen: the folder and the name under which the assessment is saved. Its Save fixes
// both and either saves at once or, when a text file of that name is already there, asks first
// on the overwrite question it owns.
class Save final : public toolkit::Screen {
    Q_OBJECT

public:
    // Creating the screen is its load: the name box starts as the employee name as typed.
    Save(AssessmentState& state, toolkit::Desktop& desktop, const QString& employeeNameAsTyped,
         QWidget* parent = nullptr);
    ~Save() override;
    Q_DISABLE_COPY_MOVE(Save)

    // Shows the screen modeless and brings it forward; the name box keeps what it holds.
    void showScreen();
    OverwriteFile& overwriteQuestion() { return *m_question; }

private:
    void savePressed();
    void exitPressed();
    void overwritePressed();
    void newFilenamePressed();

    AssessmentState& m_state;
    toolkit::Desktop& m_desktop;
    DriveList* m_drive;
    FolderList* m_folder;
    QLineEdit* m_name;
    // A top-level screen of its own, so not a child: owned here and deleted with the screen.
    OverwriteFile* m_question;
};
