#include "flow/toolkit/Desktop.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

namespace toolkit {

void QtDesktop::showMessage(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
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

}  // namespace toolkit
