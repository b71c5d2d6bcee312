#include "flow/CautionStatement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "flow/toolkit/widgets/Controls.h"
#include "flow/toolkit/Toolkit.h"

CautionStatement::CautionStatement(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CautionStatement"));
    toolkit::ScreenSpec spec;
    spec.title = QStringLiteral("QUELVAR - Caution Statement");
    spec.border = toolkit::Border::Sizable;
    spec.innerWidthTwips = 9405;
    spec.innerHeightTwips = 7680;
    spec.taskbarEntry = true;
    toolkit::setupScreen(this, spec);

    m_heading =
        makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Cautionary Note"), 27.75, true);
    toolkit::place(m_heading, 2040, 0, 4575, 735);

    m_purposeNote = makeLabel(
        this, QStringLiteral("Label1"),
        QStringLiteral(
            "This software package is intended to assist people who design or assess workplaces, "
            "to help to identify and reduce or eliminate, possible risks of Work-related "
            "Musculo-Skeletal Disorders (WMSDs).  In no way can it be presumed to guarantee that "
            "such problems will not arise.  Rather it provides aids to what can be considered "
            "good practice.  Users employ this tool at their own risk."),
        14.25, false);
    m_purposeNote->setWordWrap(true);
    toolkit::place(m_purposeNote, 480, 960, 8415, 2055);

    m_judgementNote = makeLabel(
        this, QStringLiteral("Label3"),
        QStringLiteral(
            "Proper and appropriate application of this tool is expected to give most workers a "
            "reasonable level of protection from musculo-skeletal injuries in most jobs.  In "
            "particular it attempts to address those jobs that have a high degree of repetition.  "
            "However marginal situations will inevitably arise where the exercise of professional "
            "judgement and experience is necessary.  In such cases the advice of specialists such "
            "as ergonomists must be requested."),
        14.25, false);
    m_judgementNote->setWordWrap(true);
    toolkit::place(m_judgementNote, 480, 3240, 8535, 2655);

    m_accept = makeCommandButton(this, QStringLiteral("Command1"), QStringLiteral("Accept"));
    toolkit::place(m_accept, 4800, 6360, 1935, 975);
    m_exit = makeCommandButton(this, QStringLiteral("Command2"), QStringLiteral("Exit "));
    toolkit::place(m_exit, 7080, 6360, 1935, 975);

    setTabOrder(m_accept, m_exit);
    m_accept->setFocus(Qt::OtherFocusReason);

    connect(m_accept, &QPushButton::clicked, this, &CautionStatement::acceptClicked);
    connect(m_exit, &QPushButton::clicked, this, &CautionStatement::exitClicked);
}

void CautionStatement::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit closedByFrame();
}
