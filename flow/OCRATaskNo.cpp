#include "flow/OCRATaskNo.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "flow/toolkit/widgets/Controls.h"
#include "flow/toolkit/widgets/Spinner.h"
#include "flow/toolkit/Toolkit.h"

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, double points) {
    QLabel* label = ::makeLabel(parent, QLatin1String(name), caption, points);
    toolkit::setTextColour(label, toolkit::designColour(toolkit::DarkBlue));
    return label;
}

constexpr int kMostTasks = 15;

}  // namespace

OCRATaskNo::OCRATaskNo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OCRATaskNo"));
    toolkit::ScreenSpec spec;
    spec.title = QStringLiteral("OCRA Task Quantity");
    spec.border = toolkit::Border::FixedDialog;
    spec.innerWidthTwips = 7260;
    spec.innerHeightTwips = 4230;
    toolkit::setupScreen(this, spec);

    toolkit::place(makeLabel(this, "Label1", QStringLiteral("OCRA"), 36), 2400, 120, 2295, 975);
    toolkit::place(makeLabel(this, "Label84", QStringLiteral("Number of tasks per day:"), 24), 360,
                   1440, 6255, 615);

    m_count = new NumberBox(this);
    m_count->setObjectName(QStringLiteral("Text1"));
    m_count->setFont(toolkit::font(QStringLiteral("Arial"), 15.75, true));
    toolkit::setTextColour(m_count, toolkit::designColour(0x80000002u));
    toolkit::place(m_count, 2880, 2520, 855, 555);

    m_spinner = new Spinner(kMostTasks, 0, 1, this);
    m_spinner->setObjectName(QStringLiteral("VScroll1"));
    toolkit::place(m_spinner, 3720, 2520, 495, 495);
    m_count->setFocusTarget(m_spinner);
    // A click can still land in the box (which passes the focus on); the Tab key skips it, so
    // Tab moves between the spinner, OK and Exit.
    m_count->setFocusPolicy(Qt::ClickFocus);

    m_ok = makeCommandButton(this, QStringLiteral("Command2"), QStringLiteral("&OK"));
    toolkit::place(m_ok, 1680, 3360, 1815, 735);
    m_exit = makeCommandButton(this, QStringLiteral("Command1"), QStringLiteral("&Exit"));
    toolkit::place(m_exit, 3720, 3360, 1815, 735);

    setTabOrder(m_spinner, m_ok);
    setTabOrder(m_ok, m_exit);
    m_spinner->setFocus(Qt::OtherFocusReason);

    connect(m_spinner, &Spinner::changed, this,
            [this](int number) { m_count->setText(QString::number(number)); });
    connect(m_spinner, &Spinner::keyPressed, this, [this](int charCode) {
        if (charCode == 13) emit okClicked();
    });
    connect(m_ok, &QPushButton::clicked, this, &OCRATaskNo::okClicked);
    connect(m_exit, &QPushButton::clicked, this, &OCRATaskNo::exitClicked);
}

std::int16_t OCRATaskNo::shownNumber() const {
    return m_count->text().toShort();
}

void OCRATaskNo::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit closedByFrame();
}
