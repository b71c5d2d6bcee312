#include "flow/toolkit/Toolkit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPalette>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace toolkit {

namespace {

constexpr double kTwipsPerInch = 1440.0;

struct RecorderState {
    bool active = false;
    bool ended = false;
    std::vector<MessageRecord> messages;
    std::function<void(const MessageRecord&)> hook;
    QStringList openedFiles;
    QStringList startedPrograms;
};

RecorderState& recorder() {
    static RecorderState state;
    return state;
}

QString& helpFileSetting() {
    static QString setting = QStringLiteral("\\HelpFile\\HELPFILE.HLP");
    return setting;
}

const char* const kMaximisedProperty = "quelvarMaximised";

// F1 anywhere opens the application's help file.
class HelpKeyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 && watched->isWidgetType()) {
            showHelpFile(applicationHelpFile());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

double logicalDpi() {
    if (auto* screen = QGuiApplication::primaryScreen()) {
        const double dpi = screen->logicalDotsPerInchX();
        if (dpi > 0) return dpi;
    }
    return 96.0;
}

int twipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips * logicalDpi() / kTwipsPerInch));
}

double pixelsToTwips(int pixels) {
    return pixels * kTwipsPerInch / logicalDpi();
}

QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

void place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(twipsRect(left, top, width, height));
}

QFont font(const QString& family, double points, bool bold) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QColor designColour(quint32 value) {
    if ((value & 0x80000000u) == 0) {
        // &H00BBGGRR&
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    }
    const QPalette palette = QApplication::palette();
    switch (value & 0xFFu) {
        case 0x02:  // active title bar
            return palette.color(QPalette::Active, QPalette::Highlight).darker(120);
        case 0x05:  // window background
            return palette.color(QPalette::Base);
        case 0x08:  // window text
            return palette.color(QPalette::WindowText);
        case 0x0B:  // inactive border
        case 0x0F:  // button face
            return palette.color(QPalette::Window);
        case 0x0D:  // highlight
            return palette.color(QPalette::Active, QPalette::Highlight);
        case 0x0E:  // highlight text
            return palette.color(QPalette::HighlightedText);
        case 0x11:  // grey text
            return palette.color(QPalette::Disabled, QPalette::WindowText);
        case 0x12:  // button text
            return palette.color(QPalette::ButtonText);
        default:
            return palette.color(QPalette::WindowText);
    }
}

void setTextColour(QWidget* control, const QColor& colour) {
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::ButtonText, colour);
    control->setPalette(p);
}

void setBackgroundColour(QWidget* control, const QColor& colour) {
    QPalette p = control->palette();
    p.setColor(QPalette::Window, colour);
    control->setPalette(p);
    control->setAutoFillBackground(true);
}

void setupScreen(QWidget* screen, const ScreenSpec& spec) {
    Qt::WindowFlags flags = Qt::Window;
    if (spec.border == Border::Sizable) {
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint;
    } else {
        flags |= Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    // Fixed dialogs are dialog windows to the window system, which most desktops keep out of the
    // taskbar (spec.taskbarEntry false); a tool window would also lose its frame buttons.
    screen->setWindowFlags(flags);
    screen->setWindowTitle(spec.title);
    const QSize size(twipsToPixels(spec.innerWidthTwips), twipsToPixels(spec.innerHeightTwips));
    if (spec.border == Border::FixedDialog && !spec.maximised) {
        screen->setFixedSize(size);
    } else {
        screen->resize(size);
    }
    if (spec.positionTwips) {
        screen->move(twipsToPixels(spec.positionTwips->x()),
                     twipsToPixels(spec.positionTwips->y()));
    }
    screen->setProperty(kMaximisedProperty, spec.maximised);
}

void showModeless(QWidget* screen) {
    if (screen->property(kMaximisedProperty).toBool()) {
        screen->showMaximized();
    } else {
        screen->show();
    }
    screen->raise();
    screen->activateWindow();
}

void hideScreen(QWidget* screen) {
    screen->hide();
}

void messageBox(const QString& text, const QString& caption) {
    const MessageRecord record{text, caption.isEmpty() ? ApplicationTitle : caption};
    RecorderState& r = recorder();
    if (r.active) {
        r.messages.push_back(record);
        if (r.hook) r.hook(record);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, record.caption, record.text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void endProgram() {
    RecorderState& r = recorder();
    if (r.active) {
        r.ended = true;
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
        return;
    }
    // Nothing is left to write: the saved files are closed before the program is ended.
    std::fflush(nullptr);
    std::_Exit(0);
}

void Recorder::start() {
    RecorderState& r = recorder();
    r = RecorderState{};
    r.active = true;
}

void Recorder::stop() {
    recorder() = RecorderState{};
}

bool Recorder::active() {
    return recorder().active;
}

std::vector<MessageRecord> Recorder::takeMessages() {
    std::vector<MessageRecord> out;
    out.swap(recorder().messages);
    return out;
}

const std::vector<MessageRecord>& Recorder::messages() {
    return recorder().messages;
}

bool Recorder::programEnded() {
    return recorder().ended;
}

void Recorder::clearEnded() {
    recorder().ended = false;
}

void Recorder::setMessageHook(std::function<void(const MessageRecord&)> hook) {
    recorder().hook = std::move(hook);
}

QStringList Recorder::takeOpenedFiles() {
    QStringList out;
    out.swap(recorder().openedFiles);
    return out;
}

QStringList Recorder::takeStartedPrograms() {
    QStringList out;
    out.swap(recorder().startedPrograms);
    return out;
}

QString applicationFolder() {
    return QCoreApplication::applicationDirPath();
}

QString resolveApplicationPath(const QString& backslashPath) {
    const QStringList parts = backslashPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString current = applicationFolder();
    QString written = current;
    for (const QString& part : parts) written += QLatin1Char('/') + part;

    for (const QString& part : parts) {
        const QDir dir(current);
        const QStringList entries =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QString match;
        for (const QString& entry : entries) {
            if (entry == part) {
                match = entry;
                break;
            }
            if (match.isEmpty() && entry.compare(part, Qt::CaseInsensitive) == 0) match = entry;
        }
        if (match.isEmpty()) return written;
        current = dir.filePath(match);
    }
    return current;
}

void showHelpFile(const QString& backslashPath) {
    const QString path = resolveApplicationPath(backslashPath);
    const QFileInfo info(path);
    if (!info.isFile()) {
        messageBox(QStringLiteral("The help file %1 could not be found.")
                       .arg(QDir::toNativeSeparators(path)));
        return;
    }
    RecorderState& r = recorder();
    if (r.active) {
        r.openedFiles.push_back(path);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        messageBox(QStringLiteral("No program on this computer could open the help file %1.")
                       .arg(QDir::toNativeSeparators(path)));
    }
}

QString applicationHelpFile() {
    return helpFileSetting();
}

void setApplicationHelpFile(const QString& backslashPath) {
    helpFileSetting() = backslashPath;
}

void installHelpKey(QApplication& app) {
    app.installEventFilter(new HelpKeyFilter(&app));
}

bool startProgram(const QString& name) {
    RecorderState& r = recorder();
    if (r.active) r.startedPrograms.push_back(name);
    if (QStandardPaths::findExecutable(name).isEmpty()) return false;
    return QProcess::startDetached(name, {});
}

}  // namespace toolkit
