#pragma once

#include <QObject>
#include <QString>

#include "flow/toolkit/AssessmentState.h"

class OCRAResult;
class OverwriteFile;
class Save;
namespace toolkit {
class Desktop;
}

// What saving does, for the passive Save and overwrite screens: the results' Save copies the
// shown captions into the summary and shows the Save screen; the Save screen's Save fixes the
// folder and the name and either saves at once or, when something already has the text file's
// name, asks the overwrite question first; Overwrite saves, New Filename sends the assessor back
// to the name. A save that succeeds ends the program through the desktop.
class SaveController final : public QObject {
    Q_OBJECT

public:
    // Acts on the signals of the two screens it is given; they outlive it.
    SaveController(AssessmentState& state, toolkit::Desktop& desktop, Save& screen,
                   OverwriteFile& question, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(SaveController)

    // The results screen's Save: its four captions as shown go into the summary by their named
    // entries, and the Save screen shows.
    void saveShownResults(const OCRAResult& shown);

private:
    void save();
    void leave();
    void overwrite();
    void newFilename();

    AssessmentState& m_state;
    toolkit::Desktop& m_desktop;
    Save& m_screen;
    OverwriteFile& m_question;
};
