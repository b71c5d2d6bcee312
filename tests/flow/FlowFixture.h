#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "flow/AssessmentFlow.h"
#include "flow/toolkit/AssessmentState.h"
#include "flow/toolkit/widgets/Spinner.h"
#include "flow/toolkit/Toolkit.h"

// Failure messages show texts as texts; declared before any check that compares them.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

// One side of a task as the assessor enters it on the checklist screen.
struct SideEntry {
    int actionsPerMinute = 40;
    QString hours = QStringLiteral("2");
    QString force = QStringLiteral("Weak");
    // Option buttons of the grip type and of the grip fraction.
    QString gripType;
    QString gripFraction;
};

// A task: duration and cycle time are entered once, on the left page.
struct TaskEntry {
    int minutes = 480;
    int cycleSeconds = 1;
    SideEntry left{40, QStringLiteral("2"), QStringLiteral("Weak"), QStringLiteral("Option14"),
                   QStringLiteral("Option3(1)")};
    SideEntry right{40, QStringLiteral("2"), QStringLiteral("Weak"), QStringLiteral("Option17"),
                    QStringLiteral("Option3(10)")};
};

// One assessment run: a fresh record and coordinator, started, with its message boxes and the
// end of the program recorded.
class FlowTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }

    void TearDown() override { m_flow.reset(); }

    // A new run of the program: new record, new screens, nothing recorded yet.
    void restart() {
        m_flow.reset();
        m_record = std::make_unique<AssessmentState>();
        toolkit::Recorder::start();
        m_flow = std::make_unique<AssessmentFlow>(*m_record);
        m_flow->start();
    }

    AssessmentState& record() { return *m_record; }

    // The single top-level screen of that name; nullptr while it has not been created.
    static QWidget* screen(const QString& name) {
        QWidget* found = nullptr;
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name) {
                found = w;
                ++count;
            }
        }
        EXPECT_LE(count, 1) << name.toStdString() << " exists more than once";
        return found;
    }

    static bool shown(const QString& name) {
        QWidget* w = screen(name);
        return w != nullptr && w->isVisible();
    }

    // The names of the screens on view, for checking that exactly the expected one leads.
    static QStringList shownScreens() {
        QStringList names;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !w->objectName().isEmpty()) names << w->objectName();
        }
        names.sort();
        return names;
    }

    template <typename T = QWidget>
    static T* control(const QString& screenName, const QString& controlName) {
        QWidget* s = screen(screenName);
        if (s == nullptr) {
            ADD_FAILURE() << screenName.toStdString() << " has not been created";
            return nullptr;
        }
        T* c = s->findChild<T*>(controlName);
        if (c == nullptr) {
            ADD_FAILURE() << screenName.toStdString() << " has no " << controlName.toStdString();
        }
        return c;
    }

    static void click(const QString& screenName, const QString& controlName) {
        auto* button = control<QAbstractButton>(screenName, controlName);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible()) << controlName.toStdString() << " is not on view";
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static QString caption(const QString& screenName, const QString& controlName) {
        auto* label = control<QLabel>(screenName, controlName);
        return label == nullptr ? QString() : label->text();
    }

    static void keys(const QString& screenName, const QString& controlName, Qt::Key key,
                     int times = 1) {
        QWidget* c = control(screenName, controlName);
        ASSERT_NE(c, nullptr);
        for (int i = 0; i < times; ++i) QTest::keyClick(c, key);
    }

    static void type(const QString& screenName, const QString& controlName, const QString& text) {
        QWidget* c = control(screenName, controlName);
        ASSERT_NE(c, nullptr);
        for (const QChar ch : text) {
            if (ch.unicode() < 0x80) {
                QTest::keyClick(c, ch.toLatin1());
            } else {
                // Beyond ASCII there is no key code: the key event carries the character only.
                QTest::sendKeyEvent(QTest::Click, c, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            }
        }
    }

    static std::vector<QString> messageTexts() {
        std::vector<QString> texts;
        for (const toolkit::MessageRecord& m : toolkit::Recorder::takeMessages())
            texts.push_back(m.text);
        return texts;
    }

    // Caution statement, employee screen and task count, up to the checklist screen.
    void reachChecklist(int taskCount, const QString& name = QString(),
                        const QString& id = QString(), const QString& location = QString()) {
        click(QStringLiteral("CautionStatement"), QStringLiteral("Command1"));
        type(QStringLiteral("EmployeeDetails"), QStringLiteral("Text1"), name);
        type(QStringLiteral("EmployeeDetails"), QStringLiteral("Text2"), id);
        type(QStringLiteral("EmployeeDetails"), QStringLiteral("Text3"), location);
        click(QStringLiteral("EmployeeDetails"), QStringLiteral("Command1"));
        keys(QStringLiteral("OCRATaskNo"), QStringLiteral("VScroll1"), Qt::Key_Up, taskCount);
        click(QStringLiteral("OCRATaskNo"), QStringLiteral("Command2"));
        ASSERT_TRUE(shown(QStringLiteral("Main3")));
    }

    // An option button takes a click on its round indicator, at its left end.
    static void choose(const QString& optionName) {
        auto* option = control<QAbstractButton>(QStringLiteral("Main3"), optionName);
        ASSERT_NE(option, nullptr);
        ASSERT_TRUE(option->isVisible()) << optionName.toStdString() << " is not on view";
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        ASSERT_TRUE(option->isChecked()) << optionName.toStdString();
    }

    static void showPage(int index) {
        click(QStringLiteral("Main3"), QStringLiteral("Tab(%1)").arg(index));
    }

    static void raiseSpinner(const QString& name, int presses) {
        keys(QStringLiteral("Main3"), name, Qt::Key_Up, presses);
    }

    static void typeIntoList(const QString& name, const QString& text) {
        auto* list = control<QComboBox>(QStringLiteral("Main3"), name);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->lineEdit(), nullptr);
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), text);
        ASSERT_EQ(list->currentText(), text) << name.toStdString();
    }

    // Enters a task on the checklist screen page by page, by the keys and clicks an assessor
    // would use. Spinners are raised from 0, so the screen must show a fresh task.
    static void enterTask(const TaskEntry& task) {
        showPage(0);
        raiseSpinner(QStringLiteral("VScroll2"), task.minutes / 10);
        raiseSpinner(QStringLiteral("VScroll1"), task.cycleSeconds);
        raiseSpinner(QStringLiteral("VScroll3"), task.left.actionsPerMinute);
        typeIntoList(QStringLiteral("Combo3"), task.left.hours);
        typeIntoList(QStringLiteral("Combo1"), task.left.force);
        showPage(1);
        raiseSpinner(QStringLiteral("VScroll4"), task.right.actionsPerMinute);
        typeIntoList(QStringLiteral("Combo2"), task.right.hours);
        typeIntoList(QStringLiteral("Combo4"), task.right.force);
        showPage(4);
        if (!task.left.gripType.isEmpty()) choose(task.left.gripType);
        if (!task.left.gripFraction.isEmpty()) choose(task.left.gripFraction);
        showPage(5);
        if (!task.right.gripType.isEmpty()) choose(task.right.gripType);
        if (!task.right.gripFraction.isEmpty()) choose(task.right.gripFraction);
        showPage(0);
    }

    // View Results, then Accept on the caution statement shown in between.
    void viewResultsAndAccept() {
        click(QStringLiteral("Main3"), QStringLiteral("Command2"));
        ASSERT_TRUE(shown(QStringLiteral("CautionStatement")));
        ASSERT_FALSE(shown(QStringLiteral("Main3")));
        click(QStringLiteral("CautionStatement"), QStringLiteral("Command1"));
        ASSERT_TRUE(shown(QStringLiteral("OCRAResult")));
    }

    struct Captions {
        QString leftScore, rightScore, leftText, rightText;
        bool operator==(const Captions&) const = default;
        friend void PrintTo(const Captions& c, std::ostream* os) {
            *os << "{" << c.leftScore.toStdString() << " | " << c.rightScore.toStdString() << " | "
                << c.leftText.toStdString() << " | " << c.rightText.toStdString() << "}";
        }
    };

    static Captions resultCaptions() {
        const QString r = QStringLiteral("OCRAResult");
        return {caption(r, QStringLiteral("Label2")), caption(r, QStringLiteral("Label3")),
                caption(r, QStringLiteral("Label9")), caption(r, QStringLiteral("Label8"))};
    }

    std::unique_ptr<AssessmentState> m_record;
    std::unique_ptr<AssessmentFlow> m_flow;
};
