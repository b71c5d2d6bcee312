#include "results/SaveController.h"

#include "flow/toolkit/Desktop.h"
#include "flow/toolkit/Toolkit.h"
#include "results/AtomicSave.h"
#include "results/Module1.h"
#include "results/OCRAResult.h"
#include "results/OverwriteFile.h"
#include "results/Save.h"

namespace {

const QString kNameSuffix = QStringLiteral(" OCRA Analysis");

}  // namespace

SaveController::SaveController(AssessmentState& state, toolkit::Desktop& desktop, Save& screen,
                               OverwriteFile& question, QObject* parent)
    : QObject(parent), m_state(state), m_desktop(desktop), m_screen(screen), m_question(question) {
    connect(&m_screen, &Save::saveClicked, this, &SaveController::save);
    connect(&m_screen, &Save::exitClicked, this, &SaveController::leave);
    connect(&m_screen, &Save::folderOpenFailed, this,
            [this](const QString& message) { m_desktop.message(message); });
    connect(&m_question, &OverwriteFile::overwriteClicked, this, &SaveController::overwrite);
    connect(&m_question, &OverwriteFile::newFilenameClicked, this, &SaveController::newFilename);
}

void SaveController::saveShownResults(const OCRAResult& shown) {
    m_state.ResultSummary[summary::LeftScore] = toScoringValue(shown.leftScore());
    m_state.ResultSummary[summary::LeftRecommendation] = toScoringValue(shown.leftText());
    m_state.ResultSummary[summary::RightScore] = toScoringValue(shown.rightScore());
    m_state.ResultSummary[summary::RightRecommendation] = toScoringValue(shown.rightText());
    m_screen.showScreen();
}

void SaveController::save() {
    // Folder and name are fixed here; an open question overwrites exactly these.
    const QString typed = m_screen.typedName();
    m_state.SaveName = typed + kNameSuffix;
    m_state.SaveFolder = m_screen.folderPath();

    const QString problem = SaveNameProblem(typed);
    if (!problem.isEmpty()) {
        m_desktop.message(problem);
        return;
    }

    // The name itself is looked at: a link there counts, even one that leads nowhere.
    const QString textPath =
        m_state.SaveFolder + QLatin1Char('/') + m_state.SaveName + QStringLiteral(".txt");
    if (saving::NameExists(textPath)) {
        m_question.showScreen();
        m_screen.clearName();
        return;
    }
    // On failure the message is shown and the Save screen stays.
    if (SaveResults(m_state, m_desktop)) m_desktop.endProgram();
}

void SaveController::leave() {
    toolkit::hideScreen(&m_screen);
}

void SaveController::overwrite() {
    if (SaveResults(m_state, m_desktop)) {
        m_desktop.endProgram();
        return;
    }
    // Back to the Save screen for another folder or name.
    toolkit::hideScreen(&m_question);
}

void SaveController::newFilename() {
    m_desktop.message(QStringLiteral("Please select another file name"));
    m_screen.clearName();
    m_question.focusOverwrite();
    toolkit::hideScreen(&m_question);
}
