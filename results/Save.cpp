#include "results/Save.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "flow/toolkit/Toolkit.h"
#include "flow/toolkit/widgets/Controls.h"
#include "flow/toolkit/widgets/Panes.h"
#include "results/Module1.h"
#include "results/OverwriteFile.h"

namespace {

constexpr quint32 kLightGrey = 0x00C0C0C0u;
constexpr quint32 kDarkGrey = 0x00404040u;
constexpr quint32 kBlack = 0x00000000u;

const QString kNameSuffix = QStringLiteral(" OCRA Analysis");

}  // namespace

Save::Save(AssessmentState& state, toolkit::Desktop& desktop, const QString& employeeNameAsTyped,
           QWidget* parent)
    : toolkit::Screen(parent), m_state(state), m_desktop(desktop), m_question(new OverwriteFile) {
    toolkit::ScreenSpec spec;
    spec.title = QStringLiteral("Save");
    spec.border = toolkit::Border::FixedDialog;
    spec.innerWidthTwips = 5550;
    spec.innerHeightTwips = 4395;
    spec.positionTwips = QPoint(45, 330);
    spec.frameCloseHides = true;
    setUpScreen(QStringLiteral("Save"), spec);
    toolkit::setBackgroundColour(this, toolkit::designColour(kLightGrey));

    m_drive = new DriveList(m_desktop.drives(), this);
    m_drive->setObjectName(QStringLiteral("Drive1"));
    toolkit::place(m_drive, 480, 120, 3135, 330);

    m_folder = new FolderList(m_desktop.drives(), this);
    m_folder->setObjectName(QStringLiteral("Dir1"));
    m_folder->setOpenOnSingleClick(true);
    toolkit::setTextColour(m_folder, toolkit::designColour(kDarkGrey));
    toolkit::place(m_folder, 480, 600, 3135, 2730);
    connectDriveChange(m_state, *m_drive, *m_folder);

    auto* label = new QLabel(QStringLiteral("Name:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setFont(toolkit::font(QStringLiteral("Arial"), 12, true));
    toolkit::setTextColour(label, toolkit::designColour(kBlack));
    toolkit::place(label, 480, 3720, 735, 495);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text1"));
    m_name->setFont(toolkit::font(QStringLiteral("Arial"), 12));
    toolkit::setTextColour(m_name, toolkit::designColour(toolkit::DarkBlue));
    toolkit::place(m_name, 1320, 3600, 2295, 495);
    m_name->setText(employeeNameAsTyped);

    QPushButton* save =
        makeCommandButton(this, QStringLiteral("Command1"), QStringLiteral("&Save"));
    toolkit::place(save, 3840, 1440, 1575, 615);
    QPushButton* exit =
        makeCommandButton(this, QStringLiteral("Command2"), QStringLiteral("&Exit"));
    toolkit::place(exit, 3840, 3120, 1575, 615);

    connect(save, &QPushButton::clicked, this, &Save::savePressed);
    connect(m_name, &QLineEdit::returnPressed, this, &Save::savePressed);
    connect(exit, &QPushButton::clicked, this, &Save::exitPressed);
    connect(m_question, &OverwriteFile::overwriteClicked, this, &Save::overwritePressed);
    connect(m_question, &OverwriteFile::newFilenameClicked, this, &Save::newFilenamePressed);
    connect(m_folder, &FolderList::openFailed, this,
            [this](const QString& message) { m_desktop.message(message); });
}

Save::~Save() {
    delete m_question;
}

void Save::showScreen() {
    toolkit::showModeless(this);
}

void Save::savePressed() {
    m_name->setFocus(Qt::OtherFocusReason);
    // Folder and name are fixed here; an open question overwrites exactly these.
    m_state.SaveName = m_name->text() + kNameSuffix;
    m_state.SaveFolder = m_folder->path();

    const QString problem = SaveNameProblem(m_name->text());
    if (!problem.isEmpty()) {
        m_desktop.message(problem);
        return;
    }

    const QString textPath =
        m_state.SaveFolder + QLatin1Char('/') + m_state.SaveName + QStringLiteral(".txt");
    if (QFileInfo::exists(textPath)) {
        m_question->showScreen();
        m_name->clear();
        return;
    }
    // On failure the message is shown and this screen stays.
    if (SaveResults(m_state, m_desktop)) m_desktop.endProgram();
}

void Save::exitPressed() {
    m_name->setFocus(Qt::OtherFocusReason);
    toolkit::hideScreen(this);
}

void Save::overwritePressed() {
    // Where a file of the name is found it is about to be replaced: note its path.
    const QString base = m_state.SaveFolder + QLatin1Char('/') + m_state.SaveName;
    if (QFileInfo::exists(base + QStringLiteral(".txt"))) {
        m_state.TextFilePath = base + QStringLiteral(".txt");
    }
    if (QFileInfo::exists(base + QStringLiteral(".mdb"))) {
        m_state.DatabaseFilePath = base + QStringLiteral(".mdb");
    }
    if (SaveResults(m_state, m_desktop)) {
        m_desktop.endProgram();
        return;
    }
    // The old files are all still there; back to the Save screen for another folder or name.
    toolkit::hideScreen(m_question);
}

void Save::newFilenamePressed() {
    m_desktop.message(QStringLiteral("Please select another file name"));
    m_name->clear();
    m_question->focusOverwrite();
    toolkit::hideScreen(m_question);
}
