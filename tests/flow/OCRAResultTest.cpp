#include "results/OCRAResult.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "flow/toolkit/AssessmentState.h"
#include "flow/toolkit/Toolkit.h"

namespace {

const QString kDefaultHelpFile = QStringLiteral("\\HelpFile\\HELPFILE.HLP");
const QString kGeneralHelpFile = QStringLiteral("\\Helpfile\\helpfile.hlp");

class OCRAResultTest : public ::testing::Test {
protected:
    void SetUp() override {
        toolkit::Recorder::start();
        toolkit::setApplicationHelpFile(kDefaultHelpFile);
        m_screen = std::make_unique<OCRAResult>(m_state);
        toolkit::showModeless(m_screen.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_screen.get()));
    }

    void TearDown() override {
        m_screen.reset();
        toolkit::setApplicationHelpFile(kDefaultHelpFile);
    }

    template <typename T = QWidget>
    T* child(const char* name) {
        T* w = m_screen->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void click(const char* name) {
        QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton);
    }

    AssessmentState m_state;
    std::unique_ptr<OCRAResult> m_screen;
};

}  // namespace

TEST_F(OCRAResultTest, LayoutCaptionsAndColours) {
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral("OCRA - Result"));
    EXPECT_TRUE(m_screen->isMaximized());
    EXPECT_FALSE(m_screen->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(m_screen->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    const QColor blue = toolkit::designColour(toolkit::DarkBlue);
    const QColor highlight = toolkit::designColour(0x8000000Du);
    const struct {
        const char* name;
        QString caption;
        int left, top, width, height;
        double points;
        bool bold;
        QColor colour;
    } controls[] = {
        {"Label5", QStringLiteral("OCRA - Results"), 3960, 120, 5775, 1095, 36, false, blue},
        {"Label1", QStringLiteral("Left Arm Score:"), 480, 1680, 4095, 615, 24, false, blue},
        {"Label2", QString(), 4920, 1680, 9615, 855, 27.75, false, highlight},
        {"Label6", QStringLiteral("Recommendation:"), 480, 2880, 4095, 615, 24, false, blue},
        {"Label9", QString(), 4800, 2760, 9735, 2535, 18, false, highlight},
        {"Label4", QStringLiteral("Right Arm Score:"), 480, 5520, 4215, 735, 24, false, blue},
        {"Label3", QString(), 4920, 5520, 9615, 855, 27.75, false, highlight},
        {"Label7", QStringLiteral("Recommendation:"), 360, 6720, 4095, 615, 24, false, blue},
        {"Label8", QString(), 4800, 6720, 9855, 2655, 18, false, highlight},
        {"Command3", QStringLiteral("&Reduction Measures"), 5400, 9720, 2055, 855, 12, true, {}},
        {"Command7", QStringLiteral("&Save"), 7680, 9720, 2175, 855, 12, true, {}},
        {"Command2", QStringLiteral("<< &Back"), 10080, 9720, 2175, 855, 12, true, {}},
        {"Command1", QStringLiteral("&Exit"), 12480, 9720, 2175, 855, 12, true, {}},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* w = child(c.name);
        ASSERT_NE(w, nullptr);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(label->text(), c.caption);
            EXPECT_EQ(label->palette().color(QPalette::WindowText), c.colour);
        } else {
            EXPECT_EQ(qobject_cast<QAbstractButton*>(w)->text(), c.caption);
        }
        EXPECT_EQ(w->geometry(), toolkit::twipsRect(c.left, c.top, c.width, c.height));
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), c.points);
        EXPECT_EQ(w->font().bold(), c.bold);
    }
    for (const char* name : {"Label2", "Label3", "Label8", "Label9"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(child<QLabel>(name)->alignment().testFlag(Qt::AlignHCenter));
    }
    EXPECT_TRUE(child<QLabel>("Label9")->wordWrap());
    EXPECT_TRUE(child<QLabel>("Label8")->wordWrap());
}

TEST_F(OCRAResultTest, SaveCopiesWhatTheLabelsShowAtEachPress) {
    QSignalSpy saves(m_screen.get(), &OCRAResult::saveClicked);
    m_state.ResultSummary[9] = scoring::Value("OBrien");

    m_screen->setResultCaptions(QStringLiteral("3.25"), QStringLiteral("178.57"),
                                QStringLiteral("left text"), QStringLiteral("right text"));
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("3.25"));
    EXPECT_EQ(child<QLabel>("Label3")->text(), QStringLiteral("178.57"));
    EXPECT_EQ(child<QLabel>("Label9")->text(), QStringLiteral("left text"));
    EXPECT_EQ(child<QLabel>("Label8")->text(), QStringLiteral("right text"));
    EXPECT_TRUE(m_state.ResultSummary[1].isEmpty()) << "nothing is copied before Save";

    click("Command7");
    EXPECT_EQ(saves.count(), 1);
    EXPECT_EQ(m_state.ResultSummary[1], scoring::Value("3.25"));
    EXPECT_EQ(m_state.ResultSummary[3], scoring::Value("left text"));
    EXPECT_EQ(m_state.ResultSummary[5], scoring::Value("178.57"));
    EXPECT_EQ(m_state.ResultSummary[7], scoring::Value("right text"));

    // New captions since the last press: the next press copies them, as text.
    m_screen->setResultCaptions(QStringLiteral("1"), QStringLiteral("Infinite"),
                                QStringLiteral("Grün"), QString());
    click("Command7");
    EXPECT_EQ(saves.count(), 2);
    EXPECT_EQ(m_state.ResultSummary[1], scoring::Value("1"));
    EXPECT_TRUE(m_state.ResultSummary[1].isText());
    EXPECT_EQ(m_state.ResultSummary[3], scoring::Value("Gr\u00fcn"));
    EXPECT_EQ(m_state.ResultSummary[5], scoring::Value("Infinite"));
    EXPECT_EQ(m_state.ResultSummary[7], scoring::Value(""));
    EXPECT_EQ(m_state.ResultSummary[9], scoring::Value("OBrien"));
    for (int i : {0, 2, 4, 6, 8}) EXPECT_TRUE(m_state.ResultSummary[i].isEmpty()) << i;
}

TEST_F(OCRAResultTest, BackAndExitAreReportedAndChangeNothing) {
    QSignalSpy back(m_screen.get(), &OCRAResult::backClicked);
    QSignalSpy exit(m_screen.get(), &OCRAResult::exitClicked);
    QSignalSpy saves(m_screen.get(), &OCRAResult::saveClicked);
    click("Command2");
    EXPECT_EQ(back.count(), 1);
    click("Command1");
    EXPECT_EQ(exit.count(), 1);
    EXPECT_EQ(saves.count(), 0);
    EXPECT_TRUE(m_state.ResultSummary[1].isEmpty());
}

TEST_F(OCRAResultTest, FrameCloseKeepsTheScreenAndIsReported) {
    QSignalSpy closed(m_screen.get(), &OCRAResult::closedByFrame);
    m_screen->setResultCaptions(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("a"),
                                QStringLiteral("b"));
    EXPECT_FALSE(m_screen->close());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(m_screen->isVisible());
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("2"));
}

TEST_F(OCRAResultTest, MovingOverTheBareSurfaceOnlySwitchesTheHelpFile) {
    // Over labels and buttons: no change.
    for (const char* name : {"Label5", "Label2", "Label9", "Command3", "Command1"}) {
        SCOPED_TRACE(name);
        QWidget* w = child(name);
        QTest::mouseMove(w, w->rect().center());
        QTest::mouseMove(w, w->rect().center() + QPoint(3, 2));
        EXPECT_EQ(toolkit::applicationHelpFile(), kDefaultHelpFile);
    }
    // Left of the buttons, below the last label: no control there.
    const QPoint bare = toolkit::twipsRect(300, 10200, 0, 0).topLeft();
    ASSERT_EQ(m_screen->childAt(bare), nullptr);
    QTest::mouseMove(m_screen.get(), bare);
    QTest::mouseMove(m_screen.get(), bare + QPoint(4, 1));
    EXPECT_EQ(toolkit::applicationHelpFile(), kGeneralHelpFile);
    EXPECT_TRUE(toolkit::Recorder::messages().empty());
}

TEST_F(OCRAResultTest, ReductionMeasuresOpensItsHelpFileOrSaysWhereItIsMissing) {
    const QString folder = toolkit::applicationFolder() + QStringLiteral("/Reduction Measures");
    QDir(folder).removeRecursively();

    click("Command3");
    std::vector<toolkit::MessageRecord> messages = toolkit::Recorder::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    const QString expectedPath = QDir::toNativeSeparators(
        toolkit::applicationFolder() + QStringLiteral("/reduction measures/helpfile.hlp"));
    EXPECT_TRUE(messages[0].text.contains(expectedPath)) << messages[0].text.toStdString();
    EXPECT_EQ(messages[0].caption, toolkit::ApplicationTitle);
    EXPECT_TRUE(toolkit::Recorder::takeOpenedFiles().isEmpty());
    EXPECT_TRUE(m_screen->isVisible());

    // The folder and file names are matched without regard to letter case.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/HelpFile.HLP");
    {
        QFile help(file);
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        help.write("help");
    }
    click("Command3");
    EXPECT_TRUE(toolkit::Recorder::takeMessages().empty());
    EXPECT_EQ(toolkit::Recorder::takeOpenedFiles(), QStringList{file});
    EXPECT_EQ(toolkit::applicationHelpFile(), kDefaultHelpFile)
        << "Reduction Measures leaves the application's help file alone";
    QDir(folder).removeRecursively();
}
