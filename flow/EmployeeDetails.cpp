#include "flow/EmployeeDetails.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "flow/toolkit/widgets/Controls.h"
#include "flow/toolkit/Toolkit.h"

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, double points,
                  bool bold) {
    QLabel* label = ::makeLabel(parent, QLatin1String(name), caption, points, bold);
    toolkit::setTextColour(label, toolkit::designColour(toolkit::DarkBlue));
    toolkit::setBackgroundColour(label, toolkit::designColour(0x8000000Bu));
    return label;
}

QLineEdit* makeBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setFont(toolkit::font(QStringLiteral("Arial"), 14.25));
    return box;
}

}  // namespace

EmployeeDetails::EmployeeDetails(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EmployeeDetails"));
    toolkit::ScreenSpec spec;
    spec.title = QStringLiteral("Employee Details");
    spec.border = toolkit::Border::FixedDialog;
    spec.innerWidthTwips = 8505;
    spec.innerHeightTwips = 5370;
    toolkit::setupScreen(this, spec);

    auto* heading = makeLabel(this, "Label2", QStringLiteral("Employee Details"), 24, true);
    toolkit::place(heading, 2040, 360, 4575, 735);

    auto* nameLabel = makeLabel(this, "Label1", QStringLiteral("Employees Name:"), 15.75, false);
    toolkit::place(nameLabel, 480, 1680, 3015, 495);
    m_name = makeBox(this, "Text1");
    toolkit::place(m_name, 4200, 1680, 3975, 495);

    auto* idLabel = makeLabel(this, "Label3", QStringLiteral("Employees ID Number:"), 15.75, false);
    toolkit::place(idLabel, 480, 2520, 3615, 495);
    m_id = makeBox(this, "Text2");
    toolkit::place(m_id, 4200, 2520, 3975, 495);

    auto* locationLabel =
        makeLabel(this, "Label4", QStringLiteral("Employees Location:"), 15.75, false);
    toolkit::place(locationLabel, 480, 3360, 3135, 495);
    m_location = makeBox(this, "Text3");
    toolkit::place(m_location, 4200, 3360, 3975, 495);

    m_continue = makeCommandButton(this, QStringLiteral("Command1"), QStringLiteral("&Continue"));
    toolkit::place(m_continue, 4080, 4200, 1935, 855);
    m_exit = makeCommandButton(this, QStringLiteral("Command2"), QStringLiteral("&Exit"));
    toolkit::place(m_exit, 6240, 4200, 1935, 855);

    setTabOrder(m_name, m_id);
    setTabOrder(m_id, m_location);
    setTabOrder(m_location, m_continue);
    setTabOrder(m_continue, m_exit);
    m_name->setFocus(Qt::OtherFocusReason);

    connect(m_continue, &QPushButton::clicked, this, &EmployeeDetails::continueClicked);
    // Enter finishes the screen from the location box only; in the name and ID boxes it does
    // nothing.
    connect(m_location, &QLineEdit::returnPressed, this, &EmployeeDetails::continueClicked);
    connect(m_exit, &QPushButton::clicked, this, &EmployeeDetails::exitClicked);
}

QString EmployeeDetails::nameAsTyped() const {
    return m_name->text();
}

QString EmployeeDetails::idAsTyped() const {
    return m_id->text();
}

QString EmployeeDetails::locationAsTyped() const {
    return m_location->text();
}

void EmployeeDetails::focusNameBox() {
    m_name->setFocus(Qt::OtherFocusReason);
}

void EmployeeDetails::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit closedByFrame();
}
