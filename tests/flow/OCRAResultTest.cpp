#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "Driver.h"
#include "flow/toolkit/AssessmentState.h"
#include "flow/toolkit/Toolkit.h"
#include "results/OCRAResult.h"

namespace {

class OCRAResultTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_screen = std::make_unique<OCRAResult>();
        toolkit::showModeless(m_screen.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_screen.get()));
    }

    void TearDown() override { m_screen.reset(); }

    template <typename T = QWidget>
    T* child(const char* name) {
        T* w = m_screen->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void click(const char* name) { testkit::click(*m_screen, QLatin1String(name)); }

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
    const std::vector<testkit::ControlDesign> controls = {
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
    testkit::expectControls(*m_screen, controls);
    for (const char* name : {"Label2", "Label3", "Label8", "Label9"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(child<QLabel>(name)->alignment().testFlag(Qt::AlignHCenter));
    }
    EXPECT_TRUE(child<QLabel>("Label9")->wordWrap());
    EXPECT_TRUE(child<QLabel>("Label8")->wordWrap());
}

TEST_F(OCRAResultTest, ShowsTheCaptionsItIsGivenAndReadsThemBackAtSave) {
    QSignalSpy saves(m_screen.get(), &OCRAResult::saveClicked);
    m_screen->setResultCaptions(QStringLiteral("3.25"), QStringLiteral("178.57"),
                                QStringLiteral("left text"), QStringLiteral("right text"));
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("3.25"));
    EXPECT_EQ(child<QLabel>("Label3")->text(), QStringLiteral("178.57"));
    EXPECT_EQ(child<QLabel>("Label9")->text(), QStringLiteral("left text"));
    EXPECT_EQ(child<QLabel>("Label8")->text(), QStringLiteral("right text"));

    click("Command7");
    EXPECT_EQ(saves.count(), 1);
    EXPECT_EQ(m_screen->leftScore(), QStringLiteral("3.25"));
    EXPECT_EQ(m_screen->rightScore(), QStringLiteral("178.57"));
    EXPECT_EQ(m_screen->leftText(), QStringLiteral("left text"));
    EXPECT_EQ(m_screen->rightText(), QStringLiteral("right text"));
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

TEST_F(OCRAResultTest, OnlyTheBareSurfaceReportsTheMouseAndReductionMeasuresIsReported) {
    QSignalSpy hovered(m_screen.get(), &OCRAResult::surfaceHovered);
    // Over labels and buttons: nothing.
    for (const char* name : {"Label5", "Label2", "Label9", "Command3", "Command1"}) {
        SCOPED_TRACE(name);
        QWidget* w = child(name);
        QTest::mouseMove(w, w->rect().center());
        QTest::mouseMove(w, w->rect().center() + QPoint(3, 2));
        EXPECT_EQ(hovered.count(), 0);
    }
    // Left of the buttons, below the last label: no control there.
    const QPoint bare = toolkit::twipsRect(300, 10200, 0, 0).topLeft();
    ASSERT_EQ(m_screen->childAt(bare), nullptr);
    QTest::mouseMove(m_screen.get(), bare);
    QTest::mouseMove(m_screen.get(), bare + QPoint(4, 1));
    EXPECT_GE(hovered.count(), 1);

    QSignalSpy reduction(m_screen.get(), &OCRAResult::reductionMeasuresClicked);
    click("Command3");
    EXPECT_EQ(reduction.count(), 1);
}
