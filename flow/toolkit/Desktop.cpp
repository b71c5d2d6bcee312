#include "flow/toolkit/Desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

namespace toolkit {

QString wrappableText(const QString& text) {
    // A long run without spaces (a path, a typed name) gets invisible break opportunities: after
    // each folder separator and similar marks, and failing those every kMaxRun characters.
    constexpr int kMaxRun = 40;
    const QChar breakHere(0x200B);
    QString out;
    out.reserve(text.size() + text.size() / 8);
    int run = 0;
    for (const QChar c : text) {
        out += c;
        if (c.isSpace()) {
            run = 0;
            continue;
        }
        ++run;
        const bool mark = c == u'/' || c == u'\\' || c == u'_' || c == u'-' || c == u'.';
        if ((mark && run > 1) || run >= kMaxRun) {
            out += breakHere;
            run = 0;
        }
    }
    return out;
}

void QtDesktop::showMessage(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, wrappableText(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void QtDesktop::endProgram() {
    std::fflush(nullptr);
    std::_Exit(0);
}

bool QtDesktop::openFile(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktop::startProgram(const QString& name) {
    if (QStandardPaths::findExecutable(name).isEmpty()) return false;
    return QProcess::startDetached(name, {});
}

bool QtDesktop::askYesNo(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Question, caption, wrappableText(text),
                    QMessageBox::Yes | QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Yes;
}

QString QtDesktop::chooseFileToOpen(const QString& caption, const QString& folder,
                                    const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
}

}  // namespace toolkit
