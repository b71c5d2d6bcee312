#include "results/OverwriteFile.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "flow/toolkit/Toolkit.h"
#include "flow/toolkit/widgets/Controls.h"

OverwriteFile::OverwriteFile(QWidget* parent) : toolkit::Screen(parent) {
    setUpScreen(QStringLiteral("OverwriteFile"), {.title = QStringLiteral("Overwrite File"),
                                                  .border = toolkit::Border::FixedDialog,
                                                  .innerWidthTwips = 6150,
                                                  .innerHeightTwips = 4455,
                                                  .frameCloseHides = true});

    auto* question = new QLabel(
        QStringLiteral("File already exists. Do  you wish to overwrite      the existing file?"),
        this);
    question->setObjectName(QStringLiteral("Label84"));
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    question->setFont(toolkit::font(QStringLiteral("Arial"), 24, true));
    toolkit::setTextColour(question, toolkit::designColour(toolkit::DarkBlue));
    toolkit::place(question, 240, 480, 5535, 2175);

    m_overwrite = makeCommandButton(this, QStringLiteral("Command3"), QStringLiteral("&Overwrite"));
    toolkit::place(m_overwrite, 1200, 3360, 1815, 735);
    QPushButton* newName =
        makeCommandButton(this, QStringLiteral("Command5"), QStringLiteral("&New Filename"));
    toolkit::place(newName, 3240, 3360, 1815, 735);

    connect(m_overwrite, &QPushButton::clicked, this, &OverwriteFile::overwriteClicked);
    connect(newName, &QPushButton::clicked, this, &OverwriteFile::newFilenameClicked);
}

void OverwriteFile::showScreen() {
    toolkit::showModeless(this);
}

void OverwriteFile::focusOverwrite() {
    m_overwrite->setFocus(Qt::OtherFocusReason);
}
