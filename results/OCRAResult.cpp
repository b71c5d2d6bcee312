#include "results/OCRAResult.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "flow/toolkit/Toolkit.h"
#include "flow/toolkit/widgets/Controls.h"

namespace {

constexpr quint32 kHighlight = 0x8000000Du;

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, double points,
                  quint32 colour, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    QLabel* label = ::makeLabel(parent, QLatin1String(name), caption, points);
    label->setAlignment(alignment);
    toolkit::setTextColour(label, toolkit::designColour(colour));
    label->setAttribute(Qt::WA_NoMousePropagation);
    return label;
}

QLabel* makeResultLabel(QWidget* parent, const char* name, double points, bool wraps) {
    QLabel* label =
        makeLabel(parent, name, QString(), points, kHighlight, Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(wraps);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    QPushButton* button = makeCommandButton(parent, QLatin1String(name), caption);
    button->setAttribute(Qt::WA_NoMousePropagation);
    return button;
}

}  // namespace

OCRAResult::OCRAResult(QWidget* parent) : toolkit::Screen(parent) {
    setUpScreen(QStringLiteral("OCRAResult"), {.title = QStringLiteral("OCRA - Result"),
                                               .border = toolkit::Border::FixedDialog,
                                               .innerWidthTwips = 15270,
                                               .innerHeightTwips = 11145,
                                               .maximised = true});
    setMouseTracking(true);

    const quint32 blue = toolkit::DarkBlue;
    toolkit::place(makeLabel(this, "Label5", QStringLiteral("OCRA - Results"), 36, blue), 3960, 120,
                   5775, 1095);
    toolkit::place(makeLabel(this, "Label1", QStringLiteral("Left Arm Score:"), 24, blue), 480,
                   1680, 4095, 615);
    m_leftScore = makeResultLabel(this, "Label2", 27.75, false);
    toolkit::place(m_leftScore, 4920, 1680, 9615, 855);
    toolkit::place(makeLabel(this, "Label6", QStringLiteral("Recommendation:"), 24, blue), 480,
                   2880, 4095, 615);
    m_leftText = makeResultLabel(this, "Label9", 18, true);
    toolkit::place(m_leftText, 4800, 2760, 9735, 2535);
    toolkit::place(makeLabel(this, "Label4", QStringLiteral("Right Arm Score:"), 24, blue), 480,
                   5520, 4215, 735);
    m_rightScore = makeResultLabel(this, "Label3", 27.75, false);
    toolkit::place(m_rightScore, 4920, 5520, 9615, 855);
    toolkit::place(makeLabel(this, "Label7", QStringLiteral("Recommendation:"), 24, blue), 360,
                   6720, 4095, 615);
    m_rightText = makeResultLabel(this, "Label8", 18, true);
    toolkit::place(m_rightText, 4800, 6720, 9855, 2655);

    // Made first, so that it comes before Reduction Measures in the Tab order.
    auto* print = makeButton(this, "Command4", QStringLiteral("&Print Report"));
    toolkit::place(print, 2880, 9720, 2175, 855);
    auto* reduction = makeButton(this, "Command3", QStringLiteral("&Reduction Measures"));
    toolkit::place(reduction, 5400, 9720, 2055, 855);
    auto* save = makeButton(this, "Command7", QStringLiteral("&Save"));
    toolkit::place(save, 7680, 9720, 2175, 855);
    auto* back = makeButton(this, "Command2", QStringLiteral("<< &Back"));
    toolkit::place(back, 10080, 9720, 2175, 855);
    auto* exit = makeButton(this, "Command1", QStringLiteral("&Exit"));
    toolkit::place(exit, 12480, 9720, 2175, 855);

    connect(reduction, &QPushButton::clicked, this, &OCRAResult::reductionMeasuresClicked);
    connect(save, &QPushButton::clicked, this, &OCRAResult::saveClicked);
    connect(print, &QPushButton::clicked, this, &OCRAResult::printReportClicked);
    connect(back, &QPushButton::clicked, this, &OCRAResult::backClicked);
    connect(exit, &QPushButton::clicked, this, &OCRAResult::exitClicked);
}

void OCRAResult::setResultCaptions(const QString& leftScore, const QString& rightScore,
                                   const QString& leftText, const QString& rightText) {
    m_leftScore->setText(leftScore);
    m_rightScore->setText(rightScore);
    m_leftText->setText(leftText);
    m_rightText->setText(rightText);
}

QString OCRAResult::leftScore() const {
    return m_leftScore->text();
}

QString OCRAResult::rightScore() const {
    return m_rightScore->text();
}

QString OCRAResult::leftText() const {
    return m_leftText->text();
}

QString OCRAResult::rightText() const {
    return m_rightText->text();
}

void OCRAResult::mouseMoveEvent(QMouseEvent* event) {
    emit surfaceHovered();
    QWidget::mouseMoveEvent(event);
}
