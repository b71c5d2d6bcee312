#include "flow/Main3.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "flow/toolkit/widgets/TabControl.h"
#include "flow/toolkit/widgets/Controls.h"
#include "flow/toolkit/widgets/Spinner.h"
#include "flow/toolkit/Toolkit.h"
#include "pictures/Illustrations.h"

using toolkit::place;

namespace {

const QString kHoursPlaceholder = QString::fromUtf8(scoring::kHoursPlaceholder.data(),
                                                    qsizetype(scoring::kHoursPlaceholder.size()));
const QString kForcePlaceholder = QString::fromUtf8(scoring::kForcePlaceholder.data(),
                                                    qsizetype(scoring::kForcePlaceholder.size()));

constexpr int kSpinnerTop = 32767;
constexpr int kSpinnerBottom = 0;

// The illustrations' frames and images, the same on both pages of a pair.
constexpr int kIllustrationFrameWidth = 2295;
constexpr int kIllustrationFrameHeight = 1815;
constexpr int kImageLeft = 120;
constexpr int kImageTop = 120;
constexpr int kImageWidth = 1995;
constexpr int kImageHeight = 1500;

QColor darkBlue() {
    return toolkit::designColour(toolkit::DarkBlue);
}
QColor optionCaptionColour() {
    return toolkit::designColour(0x8000000Du);
}
QColor entryTextColour() {
    return toolkit::designColour(0x80000002u);
}

// Sets a control's text colour for its enabled states only, so that a disabled control is
// still drawn greyed.
void setCaptionColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(group, role, colour);
        }
    }
    control->setPalette(palette);
}

// An option button that is set by a click anywhere on it, caption and blank space included.
class OptionButton final : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A check box whose caption wraps inside the box's width, centred on its height like the
// indicator; a click anywhere on the box toggles it.
class WrappingCheckBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const int indicatorWidth = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
        const int indicatorHeight = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
        const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);

        QStyleOptionButton indicator = option;
        indicator.rect =
            QRect(0, (height() - indicatorHeight) / 2, indicatorWidth, indicatorHeight);
        painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);

        const QRect textArea(indicatorWidth + spacing, 0, width() - indicatorWidth - spacing,
                             height());
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)) {
            flags |= Qt::TextHideMnemonic;
        }
        style()->drawItemText(&painter, textArea, flags, palette(), isEnabled(), text(),
                              QPalette::WindowText);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = fontMetrics()
                             .boundingRect(textArea, flags, text())
                             .adjusted(-1, -1, 1, 1)
                             .intersected(rect());
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
};

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, QRect twips,
                  double points, bool bold = false) {
    QLabel* label = ::makeLabel(parent, name, caption, points, bold);
    label->setWordWrap(true);
    setCaptionColour(label, darkBlue());
    place(label, twips.x(), twips.y(), twips.width(), twips.height());
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int left,
                        int top) {
    QPushButton* button = makeCommandButton(parent, name, caption);
    place(button, left, top, 1815, 735);
    return button;
}

Spinner* makeSpinner(QWidget* parent, int number, int step, int left, int top) {
    auto* spinner = new Spinner(kSpinnerTop, kSpinnerBottom, step, parent);
    spinner->setObjectName(QStringLiteral("VScroll%1").arg(number));
    place(spinner, left, top, 495, 495);
    return spinner;
}

NumberBox* makeNumberBox(QWidget* parent, int number, Spinner* spinner, int left, int top) {
    auto* box = new NumberBox(parent);
    box->setObjectName(QStringLiteral("Text%1").arg(number));
    box->setFont(toolkit::font(QStringLiteral("Arial"), 15.75));
    setCaptionColour(box, entryTextColour());
    box->setFocusTarget(spinner);
    // A click still hands the focus on to the spinner; the Tab key goes to the spinner itself.
    box->setFocusPolicy(Qt::ClickFocus);
    place(box, left, top, 855, 555);
    return box;
}

// An editable list whose popup is built when it is first opened. The toolkit's list builds its
// whole popup the moment its font is set, which the screen's four lists would pay for at every
// start whether or not they are ever opened.
class ListBox final : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        m_popupBuilt = true;
        QComboBox::showPopup();  // the popup is a child of the list and takes its font
    }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange && !m_popupBuilt) {
            QWidget::changeEvent(event);
            return;
        }
        QComboBox::changeEvent(event);
    }

private:
    bool m_popupBuilt = false;
};

QComboBox* makeList(QWidget* parent, int number, int left, int top, int width) {
    auto* list = new ListBox(parent);
    list->setObjectName(QStringLiteral("Combo%1").arg(number));
    // An editable list. Its line edit comes with a completer already, which spares the list
    // building a default completer over its items only to have it dropped below; one stand-in
    // serves every list.
    static QCompleter* const standIn = new QCompleter(qApp);
    auto* edit = new QLineEdit;
    edit->setCompleter(standIn);
    list->setLineEdit(edit);
    list->setInsertPolicy(QComboBox::NoInsert);
    // The typed text is the value exactly as typed: no completion may change its letter case.
    list->setCompleter(nullptr);
    list->setFont(toolkit::font(QStringLiteral("Arial"), 14.25));
    setCaptionColour(list, entryTextColour());
    setCaptionColour(list->lineEdit(), entryTextColour());
    place(list, left, top, width, 450);
    return list;
}

QFrame* makeFrame(QWidget* parent, const QString& name, QRect twips) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::NoFrame);
    place(frame, twips.x(), twips.y(), twips.width(), twips.height());
    return frame;
}

QRadioButton* makeOption(QFrame* frame, QButtonGroup* group, const QString& name,
                         const QString& caption, QRect twips, const QFont& font) {
    auto* option = new OptionButton(caption, frame);
    option->setObjectName(name);
    option->setFont(font);
    setCaptionColour(option, optionCaptionColour());
    place(option, twips.x(), twips.y(), twips.width(), twips.height());
    group->addButton(option);
    return option;
}

QCheckBox* makeCheck(QWidget* parent, int number, const QString& caption, QRect twips) {
    auto* check = new WrappingCheckBox(caption, parent);
    check->setObjectName(QStringLiteral("Check%1").arg(number));
    check->setFont(toolkit::font(QStringLiteral("Arial"), 12));
    setCaptionColour(check, optionCaptionColour());
    place(check, twips.x(), twips.y(), twips.width(), twips.height());
    return check;
}

void makeIllustration(QWidget* page, int frameNumber, int imageNumber, const char* file, int left,
                      int top) {
    QFrame* frame = makeFrame(page, QStringLiteral("Frame%1").arg(frameNumber),
                              QRect(left, top, kIllustrationFrameWidth, kIllustrationFrameHeight));
    auto* image = new ImageControl(frame);
    image->setObjectName(QStringLiteral("Image%1").arg(imageNumber));
    place(image, kImageLeft, kImageTop, kImageWidth, kImageHeight);
    image->setPicture(IllustrationPicture(
        QString::fromLatin1(file),
        QSize(toolkit::twipsToPixels(kImageWidth), toolkit::twipsToPixels(kImageHeight))));
}

scoring::CycleFraction fraction(const QRadioButton* oneThird, const QRadioButton* twoThirds,
                                const QRadioButton* whole) {
    if (oneThird->isChecked()) return scoring::CycleFraction::OneThird;
    if (twoThirds->isChecked()) return scoring::CycleFraction::TwoThirds;
    if (whole->isChecked()) return scoring::CycleFraction::WholeCycle;
    return scoring::CycleFraction::None;
}

std::string text(const QLineEdit* box) {
    return box->text().toStdString();
}
std::string text(const QComboBox* list) {
    return list->currentText().toStdString();
}

const char* const kCycleCaptions[] = {"1/3 of cycle time", "2/3 of cycle time",
                                      "3/3 of cycle time"};

}  // namespace

Main3::Main3(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Main3"));
    toolkit::ScreenSpec screen;
    screen.title = QStringLiteral("OCRA");
    screen.border = toolkit::Border::FixedDialog;
    screen.innerWidthTwips = 15270;
    screen.innerHeightTwips = 11145;
    screen.taskbarEntry = false;
    screen.maximised = true;
    toolkit::setupScreen(this, screen);

    // Created first so that the Tab key runs through the checklist before the buttons.
    m_tabs = new TabControl({QStringLiteral("1. Repetitve Task Factors - Left Side"),
                             QStringLiteral("2. Repetitve Task Factors - Right Side"),
                             QStringLiteral("3. Shoulder/Elbow Factors - Left Side"),
                             QStringLiteral("4. Shoulder/Elbow Factors - Right Side"),
                             QStringLiteral("5. Wrist/Grip Factors - Left Side"),
                             QStringLiteral("6. Wrist/Grip Factors - Right Side")},
                            3, this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    place(m_tabs, 4080, 1080, 11175, 9735);
    buildRepetitivePage(m_tabs->page(0), false);
    buildRepetitivePage(m_tabs->page(1), true);
    buildShoulderElbowPage(m_tabs->page(2), false);
    buildShoulderElbowPage(m_tabs->page(3), true);
    buildWristGripPage(m_tabs->page(4), false);
    buildWristGripPage(m_tabs->page(5), true);
    m_tabs->setCurrentIndex(0);

    buildButtons();
    connectSpinners();
    fillLists();
}

void Main3::buildButtons() {
    m_nextTask =
        makeButton(this, QStringLiteral("Command5"), QStringLiteral("&Next Task"), 8400, 120);
    m_viewResults =
        makeButton(this, QStringLiteral("Command2"), QStringLiteral("View &Results"), 2040, 1800);
    auto* loadPicture =
        makeButton(this, QStringLiteral("Command3"), QStringLiteral("&Load Picture"), 120, 240);
    auto* playVideo =
        makeButton(this, QStringLiteral("Command6"), QStringLiteral("Play &Video"), 2040, 240);
    auto* loadExtra = makeButton(this, QStringLiteral("Command1"),
                                 QStringLiteral("Load E&xtra Pictures"), 120, 1800);
    auto* viewExtra = makeButton(this, QStringLiteral("Command4"),
                                 QStringLiteral("View Extra &Pictures"), 120, 3120);
    auto* exit = makeButton(this, QStringLiteral("Command8"), QStringLiteral("&Exit"), 2040, 3120);
    // The two task buttons are shown by the flow once the number of tasks is known.
    m_nextTask->setVisible(false);
    m_viewResults->setVisible(false);

    connect(m_nextTask, &QPushButton::clicked, this, &Main3::nextTaskClicked);
    connect(m_viewResults, &QPushButton::clicked, this, &Main3::viewResultsClicked);
    connect(loadPicture, &QPushButton::clicked, this, &Main3::loadPictureClicked);
    connect(playVideo, &QPushButton::clicked, this, &Main3::playVideoClicked);
    connect(loadExtra, &QPushButton::clicked, this, &Main3::loadExtraPicturesClicked);
    connect(viewExtra, &QPushButton::clicked, this, &Main3::viewExtraPicturesClicked);
    connect(exit, &QPushButton::clicked, this, &Main3::exitClicked);

    m_taskLabel = makeLabel(this, QStringLiteral("Label19"), QString(), QRect(5520, 120, 2055, 735),
                            30, true);

    m_picture = new PictureBox(QSizeF(3855, 5535), this);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    place(m_picture, 120, 4920, 3855, 5535);
    m_picture->hide();
}

void Main3::buildRepetitivePage(QWidget* page, bool right) {
    // Label numbers of the left page and of its twin on the right page.
    const auto name = [right](int left, int rightSide) {
        return QStringLiteral("Label%1").arg(right ? rightSide : left);
    };
    if (right) {
        makeLabel(page, name(1, 17), QStringLiteral("Repetitive Task Factors -Right Side"),
                  QRect(120, 720, 10815, 975), 30);
    } else {
        makeLabel(page, name(1, 17), QStringLiteral("Repetitive Task Factors - Left Side"),
                  QRect(120, 720, 10695, 975), 30);
    }

    // The right page's duration and cycle-time rows only show the left page's numbers.
    const auto mirroredRow = [right](std::initializer_list<QWidget*> row) {
        if (!right) return;
        for (QWidget* w : row) w->setEnabled(false);
    };

    QLabel* durationLabel = makeLabel(page, name(4, 15), QStringLiteral("Task Duration:"),
                                      QRect(360, 2040, 3135, 615), 20.25);
    Spinner* durationSpinner = makeSpinner(page, right ? 6 : 2, 10, 4440, 2040);
    NumberBox* durationBox = makeNumberBox(page, right ? 5 : 2, durationSpinner, 4920, 2040);
    QLabel* minutesLabel = makeLabel(page, name(8, 11), QStringLiteral("total minutes per shift"),
                                     QRect(5880, 2040, 4575, 615), 20.25);
    mirroredRow({durationLabel, durationSpinner, durationBox, minutesLabel});

    QLabel* cycleLabel = makeLabel(page, name(2, 18), QStringLiteral("Job Cycle Time:"),
                                   QRect(360, 3000, 3255, 615), 20.25);
    Spinner* cycleSpinner = makeSpinner(page, right ? 5 : 1, 1, 4440, 3120);
    NumberBox* cycleBox = makeNumberBox(page, right ? 6 : 1, cycleSpinner, 4920, 3120);
    QLabel* secondsLabel = makeLabel(page, name(7, 12), QStringLiteral("seconds"),
                                     QRect(5880, 3120, 1575, 615), 20.25);
    mirroredRow({cycleLabel, cycleSpinner, cycleBox, secondsLabel});

    makeLabel(page, name(5, 14), QStringLiteral("Action Frequency:"), QRect(360, 4080, 3735, 615),
              20.25);
    Spinner* frequencySpinner = makeSpinner(page, right ? 4 : 3, 1, 4440, 4200);
    NumberBox* frequencyBox = makeNumberBox(page, right ? 4 : 3, frequencySpinner, 4920, 4200);
    makeLabel(page, name(9, 10), QStringLiteral("no. of actions per minute"),
              QRect(5880, 4200, 5055, 615), 20.25);

    makeLabel(page, name(3, 16), QStringLiteral("Number of hours without adequate recovery:"),
              QRect(360, 5400, 9015, 615), 20.25);
    QComboBox* hours = makeList(page, right ? 2 : 3, 4440, 6360, 3495);
    makeLabel(page, name(6, 13), QStringLiteral("Force Levels for each action:"),
              QRect(360, 7320, 5895, 615), 20.25);
    QComboBox* force = makeList(page, right ? 4 : 1, 4440, 8280, 4455);

    if (right) {
        m_scroll[6] = durationSpinner;
        m_text[5] = durationBox;
        m_scroll[5] = cycleSpinner;
        m_text[6] = cycleBox;
        m_scroll[4] = frequencySpinner;
        m_text[4] = frequencyBox;
        m_combo[2] = hours;
        m_combo[4] = force;
    } else {
        m_scroll[2] = durationSpinner;
        m_text[2] = durationBox;
        m_scroll[1] = cycleSpinner;
        m_text[1] = cycleBox;
        m_scroll[3] = frequencySpinner;
        m_text[3] = frequencyBox;
        m_combo[3] = hours;
        m_combo[1] = force;
    }
}

void Main3::buildShoulderElbowPage(QWidget* page, bool right) {
    const QFont angleFont = toolkit::font(QStringLiteral("Comic Sans MS"), 9.75);
    const auto label = [right](int left, int rightSide) {
        return QStringLiteral("Label%1").arg(right ? rightSide : left);
    };

    if (right) {
        makeLabel(page, label(24, 29), QStringLiteral("Shoulder/Elbow Factors - Right Side"),
                  QRect(120, 720, 10815, 855), 30);
    } else {
        makeLabel(page, label(24, 29), QStringLiteral("Shoulder/Elbow Factors - Left Side"),
                  QRect(240, 720, 10695, 855), 30);
    }
    makeLabel(page, label(28, 25), QStringLiteral("Shoulder:"), QRect(120, 1560, 1935, 495), 20.25);

    makeIllustration(page, right ? 1 : 22, right ? 15 : 5, "shoulder_abduction.svg", 240, 2160);
    makeIllustration(page, right ? 2 : 21, right ? 9 : 4, "shoulder_flexion.svg", 2640, 2160);
    makeIllustration(page, right ? 3 : 20, right ? 10 : 3, "shoulder_extension.svg", 5040, 2160);

    // Shoulder fraction: Option1(3) to (5) on the left page, Option1(0) to (2) on the right.
    makeFractionGroup(page, right ? 8 : 17, QRect(7440, 2160, 3375, 1815), "Option1", m_option1,
                      right ? Triple{0, 1, 2} : Triple{3, 4, 5}, 240, {120, 720, 1200});

    const int stereotypy = right ? 1 : 6;
    QCheckBox* shoulderCheck =
        makeCheck(page, stereotypy,
                  QStringLiteral("performs work gestures of the same type involving the shoulder "
                                 "for more than 50% of the cycle/task time"),
                  QRect(360, 3960, 6975, 855));
    const int raised = right ? 3 : 4;
    m_check[raised] = makeCheck(
        page, raised,
        QStringLiteral("Keeps the arm raised (unsopported) by an angle more than 60 degrees "
                       "or in extension, for at least 10 sec. consecutively once every "
                       "cycle (short cycle: inf. 30 sec)."),
        right ? QRect(360, 4800, 10575, 735) : QRect(360, 4560, 10575, 1095));
    // The two boxes overlap a little; the upper one's caption reaches into that strip.
    shoulderCheck->raise();
    m_check[stereotypy] = shoulderCheck;

    makeLabel(page, label(20, 27),
              QStringLiteral("Keeps the arm raised (unsupported) by an angle of:"),
              QRect(360, 5640, 6135, 375), 12);

    // Arm angle, side by side: Option9, 8, 7 on the left page, Option4, 5, 6 on the right.
    {
        QFrame* frame = makeFrame(page, QStringLiteral("Frame%1").arg(right ? 6 : 7),
                                  QRect(240, 6120, 10575, 495));
        QButtonGroup* group = newGroup();
        const int numbers[] = {right ? 4 : 9, right ? 5 : 8, right ? 6 : 7};
        const int lefts[] = {120, right ? 3720 : 3600, 7080};
        const char* const captions[] = {"60 degrees for more than 1 min",
                                        "40 degrees for more than 2 min",
                                        "20 degrees for more than 3 min"};
        for (int i = 0; i < 3; ++i) {
            m_option[numbers[i]] = makeOption(
                frame, group, QStringLiteral("Option%1").arg(numbers[i]),
                QString::fromLatin1(captions[i]), QRect(lefts[i], 120, 3360, 375), angleFont);
        }
    }

    makeLabel(page, label(21, 26), QStringLiteral("Elbow:"), QRect(480, 6840, 1455, 615), 20.25);
    makeIllustration(page, right ? 4 : 19, right ? 11 : 2, "forearm_rotation.svg", 2040, 6840);
    makeIllustration(page, right ? 5 : 18, right ? 12 : 1, "elbow_flexion.svg", 4320, 6840);

    // Elbow fraction: Option2(3) to (5) on the left page, Option2(0) to (2) on the right.
    makeFractionGroup(page, right ? 9 : 10, QRect(6840, 6840, 3375, 1695), "Option2", m_option2,
                      right ? Triple{0, 1, 2} : Triple{3, 4, 5}, 360, {120, 600, 1080});

    const int elbow = right ? 2 : 5;
    m_check[elbow] = makeCheck(page, elbow,
                               QStringLiteral("Performs work gestures of the same type involving "
                                              "the elbow for at least 50% of the cycle"),
                               QRect(480, 8760, 5775, 855));
}

void Main3::buildWristGripPage(QWidget* page, bool right) {
    const QFont gripFont = toolkit::font(QStringLiteral("Arial"), 15.75);
    const auto label = [right](int left, int rightSide) {
        return QStringLiteral("Label%1").arg(right ? rightSide : left);
    };

    makeLabel(page, label(22, 23),
              right ? QStringLiteral("Wrist/Grip Factors - Right Side")
                    : QStringLiteral("Wrist/Grip Factors - Left Side"),
              QRect(600, 840, 9855, 855), 30);
    makeLabel(page, label(31, 33), QStringLiteral("Wrist:"), QRect(480, 1920, 1455, 615), 20.25);
    makeIllustration(page, right ? 14 : 13, right ? 6 : 16, "wrist_flexion_extension.svg", 1920,
                     1920);
    makeIllustration(page, right ? 15 : 12, right ? 7 : 8, "wrist_deviation.svg", 4200, 1920);

    // Wrist fraction: Option3(3), (4), (5) on the left page, Option3(8), (7), (6) on the right.
    makeFractionGroup(page, right ? 16 : 11, QRect(7080, 1920, 3375, 1575), "Option3", m_option3,
                      right ? Triple{8, 7, 6} : Triple{3, 4, 5}, 240, {120, 600, 1080});

    const int wrist = right ? 9 : 7;
    m_check[wrist] = makeCheck(page, wrist,
                               QStringLiteral("Performs working gestures of the same type "
                                              "involving the wrist for at least 50% of the cycle"),
                               QRect(600, 3720, 6975, 855));
    const int bent = right ? 10 : 8;
    m_check[bent] = makeCheck(page, bent,
                              QStringLiteral("Keeps the wrist flexed or extended (at an angle of "
                                             "over 45 degrees) or deviated laterally (ulna or "
                                             "radius) for at least 50% of cycle/task time"),
                              QRect(600, 4560, 8895, 735));

    makeLabel(page, label(30, 34), QStringLiteral("Grip:"), QRect(600, 5760, 1455, 615), 20.25);

    // Grip type, top to bottom: Option15 down to Option10 on the left page, Option16 up to
    // Option21 on the right.
    {
        QFrame* frame = makeFrame(page, QStringLiteral("Frame%1").arg(right ? 26 : 25),
                                  QRect(1680, 5760, 3135, 3615));
        QButtonGroup* group = newGroup();
        const char* const captions[] = {"Tight Grip (1.5 cm)", "Pinch",  "Palmar Grip",
                                        "Hook Grip",           "Keying", "Wide Grip"};
        for (int i = 0; i < 6; ++i) {
            const int number = right ? 16 + i : 15 - i;
            m_option[number] = makeOption(frame, group, QStringLiteral("Option%1").arg(number),
                                          QString::fromLatin1(captions[i]),
                                          QRect(0, 600 * i, 3135, 495), gripFont);
        }
    }

    // Grip fraction: Option3(2), (1), (0) on the left page, Option3(9), (10), (11) on the right.
    makeFractionGroup(page, right ? 24 : 23,
                      right ? QRect(6120, 5880, 3375, 1575) : QRect(6240, 5760, 3375, 1575),
                      "Option3", m_option3, right ? Triple{9, 10, 11} : Triple{2, 1, 0}, 240,
                      {120, 600, 1080});

    const int finger = right ? 13 : 11;
    m_check[finger] =
        makeCheck(page, finger,
                  QStringLiteral("Performs work gestures of the same type involving "
                                 "the same finger(s) for at least 50% of the cycle"),
                  right ? QRect(4920, 7560, 5895, 735) : QRect(5040, 7320, 5895, 735));
    const int held = right ? 14 : 12;
    m_check[held] = makeCheck(page, held,
                              QStringLiteral("Holds an object in a pinch or palmar (or hook) grip "
                                             "for at least 50% of the cycle"),
                              right ? QRect(4920, 8520, 5895, 735) : QRect(5040, 8280, 5895, 735));
}

void Main3::makeFractionGroup(QWidget* page, int frameNumber, QRect frameTwips, const char* array,
                              std::span<QRadioButton*> store, Triple indexes, int buttonLeft,
                              Triple tops) {
    QFrame* frame = makeFrame(page, QStringLiteral("Frame%1").arg(frameNumber), frameTwips);
    QButtonGroup* group = newGroup();
    const QFont font = toolkit::font(QStringLiteral("Arial"), 14.25);
    for (int i = 0; i < 3; ++i) {
        store[indexes[i]] = makeOption(
            frame, group, QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(indexes[i]),
            QString::fromLatin1(kCycleCaptions[i]),
            QRect(buttonLeft, tops[i], frameTwips.width() - buttonLeft - 120, 480), font);
    }
}

QButtonGroup* Main3::newGroup() {
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    m_groups.push_back(group);
    return group;
}

void Main3::connectSpinners() {
    // The left duration and cycle time are the right side's too: their spinners write both boxes.
    const auto show = [](NumberBox* box, int number) { box->setText(QString::number(number)); };
    connect(m_scroll[1], &Spinner::changed, this, [this, show](int n) {
        show(m_text[1], n);
        show(m_text[6], n);
    });
    connect(m_scroll[2], &Spinner::changed, this, [this, show](int n) {
        show(m_text[2], n);
        show(m_text[5], n);
    });
    connect(m_scroll[3], &Spinner::changed, this, [this, show](int n) { show(m_text[3], n); });
    connect(m_scroll[4], &Spinner::changed, this, [this, show](int n) { show(m_text[4], n); });
}

void Main3::fillLists() {
    QStringList forceLevels;
    for (const std::string_view level : scoring::ForceLevels()) {
        forceLevels << QString::fromUtf8(level.data(), qsizetype(level.size()));
    }
    QStringList hours;
    for (int h = 0; h <= 10; ++h) hours << QString::number(h);

    const auto fill = [](QComboBox* list, const QStringList& items, const QString& placeholder) {
        list->addItems(items);
        list->setMaxVisibleItems(int(items.size()));
        list->setCurrentIndex(-1);
        list->setEditText(placeholder);
    };
    fill(m_combo[1], forceLevels, kForcePlaceholder);
    fill(m_combo[2], hours, kHoursPlaceholder);
    fill(m_combo[4], forceLevels, kForcePlaceholder);
    fill(m_combo[3], hours, kHoursPlaceholder);
}

scoring::TaskChecklist Main3::readTask() const {
    scoring::TaskChecklist task;
    scoring::SideChecklist& left = task.Left;
    scoring::SideChecklist& right = task.Right;

    left.CycleTime = text(m_text[1]);
    right.CycleTime = text(m_text[6]);
    left.TaskDuration = text(m_text[2]);
    right.TaskDuration = text(m_text[5]);
    left.ActionFrequency = text(m_text[3]);
    right.ActionFrequency = text(m_text[4]);
    left.RecoveryHours = text(m_combo[3]);
    right.RecoveryHours = text(m_combo[2]);
    left.ForceLevel = text(m_combo[1]);
    right.ForceLevel = text(m_combo[4]);

    left.ShoulderFraction = fraction(m_option1[3], m_option1[4], m_option1[5]);
    right.ShoulderFraction = fraction(m_option1[0], m_option1[1], m_option1[2]);
    left.ShoulderStereotypy = m_check[6]->isChecked();
    right.ShoulderStereotypy = m_check[1]->isChecked();
    left.ArmRaisedOrExtended = m_check[4]->isChecked();
    right.ArmRaisedOrExtended = m_check[3]->isChecked();

    const auto angle = [this](int at60, int at40, int at20) {
        if (m_option[at60]->isChecked()) return scoring::ArmAngle::Angle60;
        if (m_option[at40]->isChecked()) return scoring::ArmAngle::Angle40;
        if (m_option[at20]->isChecked()) return scoring::ArmAngle::Angle20;
        return scoring::ArmAngle::None;
    };
    left.ArmRaisedAngle = angle(9, 8, 7);
    right.ArmRaisedAngle = angle(4, 5, 6);

    left.ElbowFraction = fraction(m_option2[3], m_option2[4], m_option2[5]);
    right.ElbowFraction = fraction(m_option2[0], m_option2[1], m_option2[2]);
    left.ElbowStereotypy = m_check[5]->isChecked();
    right.ElbowStereotypy = m_check[2]->isChecked();

    left.WristFraction = fraction(m_option3[3], m_option3[4], m_option3[5]);
    right.WristFraction = fraction(m_option3[8], m_option3[7], m_option3[6]);
    left.WristStereotypy = m_check[7]->isChecked();
    right.WristStereotypy = m_check[9]->isChecked();
    left.WristBentOrDeviated = m_check[8]->isChecked();
    right.WristBentOrDeviated = m_check[10]->isChecked();

    // The grip buttons from top to bottom: tight, pinch, palmar, hook, keying, wide.
    const auto grip = [this](int first, int direction) {
        const scoring::GripKind kinds[] = {
            scoring::GripKind::TightGrip, scoring::GripKind::Pinch,  scoring::GripKind::PalmarGrip,
            scoring::GripKind::HookGrip,  scoring::GripKind::Keying, scoring::GripKind::WideGrip};
        for (int i = 0; i < 6; ++i) {
            if (m_option[first + direction * i]->isChecked()) return kinds[i];
        }
        return scoring::GripKind::None;
    };
    left.GripType = grip(15, -1);
    right.GripType = grip(16, +1);
    left.GripFraction = fraction(m_option3[2], m_option3[1], m_option3[0]);
    right.GripFraction = fraction(m_option3[9], m_option3[10], m_option3[11]);
    left.FingerStereotypy = m_check[11]->isChecked();
    right.FingerStereotypy = m_check[13]->isChecked();
    left.GripHeld = m_check[12]->isChecked();
    right.GripHeld = m_check[14]->isChecked();
    return task;
}

void Main3::resetEntries() {
    for (int box : {2, 3, 4, 5}) m_text[box]->setText(QStringLiteral("0"));
    for (int spinner : {2, 1, 3, 4}) m_scroll[spinner]->setNumber(0);

    // A set button of an exclusive group cannot be unset, so each group is opened for the reset.
    for (QButtonGroup* group : m_groups) group->setExclusive(false);
    for (int i : {3, 4, 5, 0, 1, 2}) m_option1[i]->setChecked(false);
    for (QRadioButton* option : m_option2) option->setChecked(false);
    for (QRadioButton* option : m_option3) option->setChecked(false);
    for (int i = 4; i <= 21; ++i) m_option[i]->setChecked(false);
    for (QButtonGroup* group : m_groups) group->setExclusive(true);

    for (int i = 6; i <= 14; ++i) m_check[i]->setChecked(false);
    for (int i = 1; i <= 5; ++i) m_check[i]->setChecked(false);

    const auto restore = [](QComboBox* list, const QString& placeholder) {
        list->setCurrentIndex(-1);
        list->setEditText(placeholder);
    };
    restore(m_combo[2], kHoursPlaceholder);
    restore(m_combo[4], kForcePlaceholder);
    restore(m_combo[3], kHoursPlaceholder);
    restore(m_combo[1], kForcePlaceholder);
}

void Main3::setTaskLabel(const QString& caption) {
    m_taskLabel->setText(caption);
}

void Main3::setNextTaskVisible(bool visible) {
    m_nextTask->setVisible(visible);
}

void Main3::setViewResultsVisible(bool visible) {
    m_viewResults->setVisible(visible);
}

PictureBox& Main3::taskPictureArea() {
    return *m_picture;
}

TabControl& Main3::tabControl() {
    return *m_tabs;
}

void Main3::closeEvent(QCloseEvent* event) {
    // The screen lives for the whole run; what a close by the frame means is the flow's call.
    event->ignore();
    emit closedByFrame();
}
