#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "flow/toolkit/widgets/Controls.h"
#include "flow/toolkit/widgets/Spinner.h"

namespace {

struct StepCase {
    const char* name;
    int start;
    Qt::Key key;
    int expected;
};

TEST(SpinnerTest, KeysMoveTheNumberAndStopAtTheEnds) {
    const StepCase cases[] = {
        {"up raises by the arrow step", 5, Qt::Key_Up, 15},
        {"down lowers by the arrow step", 25, Qt::Key_Down, 15},
        {"page up raises by one", 5, Qt::Key_PageUp, 6},
        {"page down lowers by one", 5, Qt::Key_PageDown, 4},
        {"down at zero stays", 0, Qt::Key_Down, 0},
        {"up near the top stops at the top", 32761, Qt::Key_Up, 32767},
        {"up at the top stays", 32767, Qt::Key_Up, 32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Spinner spinner(32767, 0, 10);
        spinner.setNumber(c.start);
        QTest::keyClick(&spinner, c.key);
        EXPECT_EQ(spinner.number(), c.expected);
    }
}

TEST(SpinnerTest, TheUpperArrowRaisesAndTheThumbStartsAtTheBottom) {
    Spinner spinner(15, 0, 1);
    spinner.resize(33, 33);
    spinner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&spinner));
    EXPECT_EQ(spinner.number(), 0);
    EXPECT_EQ(spinner.value(), spinner.maximum());  // low number at the bottom end
    QSignalSpy changed(&spinner, &Spinner::changed);
    QTest::mouseClick(&spinner, Qt::LeftButton, {}, QPoint(16, 2));
    EXPECT_EQ(spinner.number(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    QTest::mouseClick(&spinner, Qt::LeftButton, {}, QPoint(16, 31));
    EXPECT_EQ(spinner.number(), 0);
}

TEST(SpinnerTest, ChangeIsRaisedWhenTheProgramSetsTheNumber) {
    Spinner spinner(32767, 0, 1);
    QSignalSpy changed(&spinner, &Spinner::changed);
    spinner.setNumber(40);
    spinner.setNumber(40);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 40);
}

TEST(SpinnerTest, EnterIsReportedAsCharacterThirteen) {
    Spinner spinner(15, 0, 1);
    QSignalSpy keys(&spinner, &Spinner::keyPressed);
    QTest::keyClick(&spinner, Qt::Key_Return);
    QTest::keyClick(&spinner, Qt::Key_Enter);
    ASSERT_EQ(keys.count(), 2);
    EXPECT_EQ(keys.at(0).at(0).toInt(), 13);
    EXPECT_EQ(keys.at(1).at(0).toInt(), 13);
}

TEST(SpinnerTest, ANumberBoxHandsTheFocusToItsSpinner) {
    QWidget screen;
    Spinner spinner(32767, 0, 1, &screen);
    NumberBox box(&screen);
    box.setFocusTarget(&spinner);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_TRUE(spinner.hasFocus());
    QTest::keyClicks(&box, QStringLiteral("123"));
    EXPECT_EQ(box.text(), QStringLiteral("0"));
}

}  // namespace
