#pragma once

// Small helpers that drive the real screens the way an assessor does: find a screen by its
// name, a control by its name, and click, type or press keys on it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWidget>

#include "flow/toolkit/widgets/Panes.h"
#include "flow/toolkit/widgets/Spinner.h"
#include "flow/toolkit/widgets/TabControl.h"

namespace e2e {

// The top-level screen whose object name or class name is `name`; fails the test when absent.
inline QWidget& screen(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name) ||
            QLatin1String(w->metaObject()->className()) == QLatin1String(name)) {
            return *w;
        }
    }
    ADD_FAILURE() << "no screen " << name;
    static QWidget none;
    return none;
}

template <typename T = QWidget>
T* control(QWidget& parent, const char* name) {
    T* c = parent.findChild<T*>(QLatin1String(name));
    if (!c) ADD_FAILURE() << "no control " << name << " on " << parent.objectName().toStdString();
    return c;
}

inline void clickControl(QWidget& parent, const char* name) {
    if (auto* c = control<QWidget>(parent, name)) {
        if (auto* button = qobject_cast<QAbstractButton*>(c)) {
            // Click where the box or the caption is, as a mouse would.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        } else {
            QTest::mouseClick(c, Qt::LeftButton);
        }
    }
}

inline void typeInto(QWidget& parent, const char* name, const QString& text) {
    if (auto* box = control<QLineEdit>(parent, name)) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, text);
    }
}

// Replaces the text of an editable list by typing.
inline void typeInList(QWidget& parent, const char* name, const QString& text) {
    if (auto* list = control<QComboBox>(parent, name)) {
        QLineEdit* edit = list->lineEdit();
        ASSERT_NE(edit, nullptr) << name << " is not editable";
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
}

inline void pressUp(QWidget& parent, const char* name, int times) {
    if (auto* spinner = control<Spinner>(parent, name)) {
        for (int i = 0; i < times; ++i) QTest::keyClick(spinner, Qt::Key_Up);
    }
}

inline void clickTab(TabControl& tabs, int index) {
    QAbstractButton* tab = tabs.tab(index);
    QTest::mouseClick(tab, Qt::LeftButton);
    ASSERT_EQ(tabs.currentIndex(), index);
}

// Points the folder list of a screen at a folder (the drive and folder panes' own way).
void openFolder(QWidget& screenWithPanes, const QString& folder);
// Clicks a file in the file list of a picture-open screen.
void chooseFile(QWidget& screenWithPanes, const QString& fileName);

}  // namespace e2e
