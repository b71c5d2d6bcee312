// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the program against plain baselines measured in the same run. Each line prints
// the figure, its baseline, the ratio and the target ratio. Run with ./dev.sh bench.
//
// Start-up and memory are measured in child processes of this program (it re-runs itself with a
// --child argument), so that each start is a fresh process and each resident size is its own.

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RecordingDesktop.h"
#include "bench/Figures.h"
#include "bench/VideoBench.h"
#include "flow/Flow.h"
#include "flow/Main3.h"
#include "pictures/Pictures.h"
#include "report/ReportPrinter.h"
#include "results/Module1.h"
#include "results/Results.h"
#include "scoring/Scoring.h"
#include "toolkit/widgets/Controls.h"
#include "toolkit/widgets/Panes.h"
#include "toolkit/widgets/TabControl.h"

namespace {

using bench::median;
using bench::report;
using bench::reportWithin;

void reportDifference(const char* what, double figure, double baseline, const char* unit,
                      double target) {
    const double diff = figure - baseline;
    std::printf("%-58s %10.1f %-3s baseline %10.1f %-3s more   %6.1f %s (target <= %.1f) %s\n",
                what, figure, unit, baseline, unit, diff, unit, target,
                diff <= target ? "ok" : "MISSED");
}

// Runs a child of this program until it prints one number on its standard output.
double runChild(const QStringList& args, double* wallMs = nullptr) {
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(60000)) {
        child.kill();
        return -1;
    }
    if (wallMs) *wallMs = timer.nsecsElapsed() / 1e6;
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed().toDouble();
}

double residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble();
    }
    return 0;
}

// Child: time from process start to the first paint of the first screen.
int childStart(int argc, char** argv, bool program) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    testkit::RecordingDesktop desktop;

    class FirstPaint final : public QObject {
    public:
        explicit FirstPaint(QElapsedTimer& timer) : m_timer(timer) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint && o->isWidgetType() &&
                static_cast<QWidget*>(o)->isWindow()) {
                std::printf("%.3f\n", m_timer.nsecsElapsed() / 1e6);
                std::fflush(stdout);
                std::_Exit(0);
            }
            return false;
        }

    private:
        QElapsedTimer& m_timer;
    } firstPaint(sinceStart);
    app.installEventFilter(&firstPaint);

    AssessmentState state;
    AssessmentFlow flow(state, desktop, QCoreApplication::applicationDirPath());
    QWidget bare;
    if (program) {
        flow.start();
    } else {
        bare.resize(627, 512);
        bare.show();
    }
    return QApplication::exec();
}

// The Open button of a picture-open screen, pressed.
void pressOpen(PictureOpenScreen& screen) {
    screen.findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click();
}

// Child: resident memory after opening `count` photos (one task picture and extra pictures).
int childMemory(int argc, char** argv, const QString& photo, int count) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    testkit::RecordingDesktop desktop;
    AssessmentState state;
    Illustrations drawings;
    Main3 main3([&drawings](const QString& f, QSize px) { return drawings.picture(f, px); });
    PictureOpenScreen open(PictureOpenScreen::kTaskPicture, state, desktop, desktop.drives());
    ExtraPics viewer;
    PictureOpenScreen openExtra(PictureOpenScreen::kExtraPictures, state, desktop,
                                desktop.drives());
    PictureController control(state, desktop, desktop.drives(),
                              {open, openExtra, viewer, main3.taskPictureArea()});
    main3.show();
    QCoreApplication::processEvents();
    state.PicturePath = photo;
    // Warm up the decoder and the painting path once so both runs carry the same fixed costs.
    {
        QImageReader warm(photo);
        warm.setScaledSize(QSize(64, 48));
        warm.read();
    }
    for (int i = 0; i < count; ++i) {
        // The screen's Open, as the assessor presses it.
        pressOpen(i == 0 ? open : openExtra);
        QCoreApplication::processEvents();
    }
    std::printf("%.0f\n", residentKb());
    return 0;
}

// The checklist screen's controls as plain toolkit controls: a tab widget with the six pages,
// and on them labels with their captions, editable lists with their items, option buttons,
// check boxes, scroll bars, boxes, frames and the drawings, each with the real control's place,
// font and caption. Taken from a built screen once, so that the baseline builds the same
// controls as the screen does.
struct PlainControl {
    enum Kind { Label, Picture, List, Box, Option, Check, ScrollBar, Button, Frame } kind;
    int parent;  // index of the parent control, or -1 for a page or the screen itself
    int page;    // tab page holding it, -1 for the screen itself
    QRect geometry;
    QFont font;
    QString text;
    QStringList items;
    QPixmap picture;
    bool enabled = true;
    bool visible = true;
    bool wraps = false;
};

struct PlainScreen {
    QSize size;
    QRect tabGeometry;
    QStringList tabCaptions;
    std::vector<PlainControl> controls;
};

PlainScreen describePlainly(Main3& screen) {
    PlainScreen plain;
    plain.size = screen.size();
    toolkit::TabControl& tabs = screen.tabControl();
    plain.tabGeometry = tabs.geometry();
    for (int i = 0; i < tabs.count(); ++i) plain.tabCaptions << tabs.tab(i)->text();
    std::map<const QWidget*, int> index;
    const std::function<void(QWidget*, int, int)> walk = [&](QWidget* parent, int parentIndex,
                                                             int page) {
        for (QObject* child : parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w == nullptr || w == &tabs) continue;
            PlainControl c{};
            c.parent = parentIndex;
            c.page = page;
            c.geometry = w->geometry();
            c.font = w->font();
            c.enabled = w->isEnabled();
            c.visible = !w->isHidden();
            bool descend = false;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                c.kind = PlainControl::Label;
                c.text = label->text();
                c.wraps = label->wordWrap();
            } else if (auto* image = qobject_cast<toolkit::ImageControl*>(w)) {
                c.kind = PlainControl::Picture;
                c.picture = image->picture();
            } else if (auto* list = qobject_cast<QComboBox*>(w)) {
                c.kind = PlainControl::List;
                c.text = list->currentText();
                for (int i = 0; i < list->count(); ++i) c.items << list->itemText(i);
            } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
                c.kind = PlainControl::Box;
                c.text = box->text();
            } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
                c.kind = PlainControl::Option;
                c.text = option->text();
            } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
                c.kind = PlainControl::Check;
                c.text = check->text();
            } else if (qobject_cast<QScrollBar*>(w)) {
                c.kind = PlainControl::ScrollBar;
            } else if (auto* button = qobject_cast<QPushButton*>(w)) {
                c.kind = PlainControl::Button;
                c.text = button->text();
            } else if (qobject_cast<QFrame*>(w)) {
                c.kind = PlainControl::Frame;
                descend = true;
            } else {
                continue;  // the picture area, drawn only once a picture is loaded
            }
            index[w] = int(plain.controls.size());
            plain.controls.push_back(c);
            if (descend) walk(w, index[w], page);
        }
    };
    walk(&screen, -1, -1);
    for (int i = 0; i < tabs.count(); ++i) {
        // The pages of the tab control start under its tab rows; the plain tab widget's pages
        // start under its tab bar, so places are kept from the control's own corner.
        walk(tabs.page(i), -1, i);
    }
    return plain;
}

QWidget* buildPlainly(const PlainScreen& plain) {
    auto* top = new QWidget;
    auto* tabs = new QTabWidget(top);
    tabs->setGeometry(plain.tabGeometry);
    std::vector<QWidget*> pages;
    for (const QString& caption : plain.tabCaptions) {
        pages.push_back(new QWidget);
        tabs->addTab(pages.back(), caption);
    }
    std::vector<QWidget*> built;
    for (const PlainControl& c : plain.controls) {
        QWidget* parent = c.parent >= 0 ? built[std::size_t(c.parent)]
                          : c.page >= 0 ? pages[std::size_t(c.page)]
                                        : top;
        QWidget* w = nullptr;
        switch (c.kind) {
            case PlainControl::Label: {
                auto* label = new QLabel(c.text, parent);
                label->setWordWrap(c.wraps);
                w = label;
                break;
            }
            case PlainControl::Picture: {
                auto* label = new QLabel(parent);
                label->setScaledContents(true);
                label->setPixmap(c.picture);
                w = label;
                break;
            }
            case PlainControl::List: {
                auto* list = new QComboBox(parent);
                list->setEditable(true);
                list->addItems(c.items);
                list->setEditText(c.text);
                w = list;
                break;
            }
            case PlainControl::Box:
                w = new QLineEdit(c.text, parent);
                break;
            case PlainControl::Option:
                w = new QRadioButton(c.text, parent);
                break;
            case PlainControl::Check:
                w = new QCheckBox(c.text, parent);
                break;
            case PlainControl::ScrollBar:
                w = new QScrollBar(Qt::Vertical, parent);
                break;
            case PlainControl::Button:
                w = new QPushButton(c.text, parent);
                break;
            case PlainControl::Frame:
                w = new QFrame(parent);
                break;
        }
        w->setFont(c.font);
        w->setGeometry(c.geometry);
        w->setEnabled(c.enabled);
        if (!c.visible) w->hide();
        built.push_back(w);
    }
    top->resize(plain.size);
    return top;
}

// Shows a new window and returns once the window system has had it painted: what the assessor
// waits for.
void showUntilPainted(QWidget* window) {
    class PaintSeen final : public QObject {
    public:
        bool seen = false;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) seen = true;
            return false;
        }
    } paint;
    window->installEventFilter(&paint);
    window->show();
    QElapsedTimer limit;
    limit.start();
    while (!paint.seen && limit.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    window->removeEventFilter(&paint);
}

template <typename F>
double timeMs(F&& f, int repeats) {
    std::vector<double> samples;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        samples.push_back(t.nsecsElapsed() / 1e6);
    }
    return median(samples);
}

void fillResult(AssessmentState& state) {
    const std::pair<int, const char*> values[] = {
        {summary::LeftScore, "3.25"},
        {summary::LeftRecommendation, "Yellow Area - Borderline"},
        {summary::RightScore, "9.52"},
        {summary::RightRecommendation, "Red Area - Definitely Significant"},
        {summary::EmployeeName, "Ann Lee"},
        {summary::EmployeeId, "E-1001"},
        {summary::EmployeeLocation, "Line 3"}};
    for (const auto& [entry, value] : values) {
        state.ResultSummary[entry] = scoring::Value(std::string(value));
    }
}

// Flushes a file (or a folder) to the disk by name.
void flushToDisk(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The same tables, rows and lines written with the SQLite C API and a plain file write, with the
// flushes the save makes: the database file, the text file and the folder.
void baselineSave(const QString& folder, const QString& name) {
    const QByteArray base =
        (folder + QLatin1Char('/') + name + QStringLiteral(" OCRA Analysis")).toUtf8();
    QFile::remove(QString::fromUtf8(base + ".mdb"));
    sqlite3* db = nullptr;
    sqlite3_open((base + ".mdb").constData(), &db);
    sqlite3_exec(
        db,
        "CREATE TABLE \"EmployeeDetails\" (\"Employee Name\" VARCHAR(200), \"Employee Number\" "
        "VARCHAR(200), \"Employee Location\" VARCHAR(200))",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO \"EmployeeDetails\" VALUES (?, ?, ?)", -1, &st, nullptr);
    for (int i = 1; i <= 3; ++i) sqlite3_bind_text(st, i, "value", -1, SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_exec(db,
                 "CREATE TABLE \"OCRAResult\" (\"OCRA Score - Left Arm\" VARCHAR(200), "
                 "\"Recommendation - Left "
                 "Arm\" VARCHAR(200), \"OCRA Score - Right Arm\" VARCHAR(200), \"Recommendation "
                 "Level - Right "
                 "Arm\" VARCHAR(200))",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO \"OCRAResult\" VALUES (?, ?, ?, ?)", -1, &st, nullptr);
    for (int i = 1; i <= 4; ++i) sqlite3_bind_text(st, i, "value", -1, SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_close(db);
    flushToDisk(base + ".mdb");
    std::FILE* f = std::fopen((base + ".txt").constData(), "wb");
    for (int i = 0; i < 14; ++i) std::fputs("\"value\"\r\n", f);
    std::fflush(f);
    ::fsync(::fileno(f));
    std::fclose(f);
    flushToDisk(QFile::encodeName(folder));
}

QString makePhoto(const QString& folder) {
    QImage photo(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb((x * 7 + y) & 0xFF, (y * 3) & 0xFF, (x ^ y) & 0xFF);
    }
    const QString path = folder + QStringLiteral("/photo.jpg");
    photo.save(path, "JPEG", 90);
    return path;
}

// A day of 15 tasks recorded as the two checklist buttons record them, with the two pictures.
report::ReportInput reportOf15Tasks(const QString& photo1, const QString& photo2) {
    static const char* forces[] = {"Weak", "Moderate", "Very Weak", "Strong", "Quite Weak"};
    static const char* hours[] = {"2", "0", "4", "1", "6"};
    AssessmentState state;
    state.TaskCount = 15;
    for (int i = 0; i < 15; ++i) {
        scoring::TaskChecklist task;
        for (scoring::SideChecklist* side : {&task.Left, &task.Right}) {
            side->CycleTime = "30";
            side->TaskDuration = std::to_string(20 + 10 * (i % 7));
            side->ActionFrequency = std::to_string(10 + 3 * i + (side == &task.Right ? 2 : 0));
            side->ForceLevel = forces[(i + (side == &task.Right ? 2 : 0)) % 5];
            side->RecoveryHours = hours[i % 5];
            side->GripType = static_cast<scoring::GripKind>(1 + i % 6);
            side->GripFraction = static_cast<scoring::CycleFraction>(1 + i % 3);
        }
        state.Scoring.TaskBase = scoring::TaskStart(i + 1);
        scoring::RecordTask(state.Scoring, task);
    }
    const scoring::DayResult day = scoring::ComputeDayScore(state.Scoring, 15, ".");
    report::ReportSources sources;
    sources.employee = {QStringLiteral("Ann O'Lee"), QStringLiteral("E-1001"),
                        QStringLiteral("Line 3")};
    sources.shown = {QString::fromStdString(day.Left.ShownScore),
                     QString::fromStdString(day.Right.ShownScore)};
    sources.pictures = {{QStringLiteral("Task picture"), photo1, {}},
                        {QStringLiteral("Extra picture 1"), photo2, {}}};
    sources.locale = QLocale::c();
    return report::GatherReport(state, std::move(sources));
}

// The report's pages as text, one entry a page, read back from its PDF by pdftotext.
QStringList pagesOfText(const QString& pdf) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        std::fprintf(stderr, "pdftotext failed (is poppler-utils installed?)\n");
        return {};
    }
    QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// The fair baseline of the report: QPdfWriter writing as many pages with the same text, line by
// line, and the same two pictures, each decoded at the size the report prints it and drawn on a
// page of its own at the same size, plainly: no layout, no tables, no threads.
void baselinePdf(const QString& path, const QStringList& pages, const QStringList& pictures) {
    QPdfWriter writer(path);
    writer.setPageLayout(report::DefaultPageLayout(QLocale::c()));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    painter.setFont(font);
    const int line = painter.fontMetrics().height();
    const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
    // The pictures' pages are those just before the last.
    const int firstPicture = static_cast<int>(pages.size() - 1 - pictures.size());
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) writer.newPage();
        int y = line;
        for (const QString& text : pages[i].split(QLatin1Char('\n'))) {
            painter.drawText(0, y, text);
            y += line;
        }
        const int picture = i - firstPicture;
        if (picture >= 0 && picture < pictures.size()) {
            QImageReader reader(pictures[picture]);
            reader.setScaledSize(reader.size().scaled(report::kPrintedPictureMaxPixels,
                                                      report::kPrintedPictureMaxPixels,
                                                      Qt::KeepAspectRatio));
            const QImage image = reader.read();
            const QSizeF size =
                QSizeF(image.size())
                    .scaled(QSizeF(page.width(), page.height() - 6 * line), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(QPointF(0, y), size), image);
        }
    }
}

// A saved 15-task assessment, made by the program's own save.
QString saveFifteenTasks(const QString& folder) {
    database::AssessmentRecord record;
    scoring::ScoringState scoring;
    for (std::int16_t t = 0; t < 15; ++t) {
        scoring::TaskChecklist task;
        for (scoring::SideChecklist* side : {&task.Left, &task.Right}) {
            side->TaskDuration = std::to_string(30 + 10 * t);
            side->CycleTime = "12";
            side->ActionFrequency = std::to_string(20 + t);
            side->RecoveryHours = t % 3 == 0 ? "2" : "typed hours";
            side->ForceLevel = "Weak";
            side->GripType = scoring::GripKind::Pinch;
            side->GripFraction = scoring::CycleFraction::TwoThirds;
            side->WristStereotypy = t % 2 == 0;
        }
        record.entries.Tasks.push_back(task);
        // Recorded as the two checklist buttons record a day.
        if (t < 14) {
            scoring::NextTask(scoring, 15, static_cast<std::int16_t>(t + 1), task);
        } else {
            scoring::ViewResults(scoring, 15, task, ".");
        }
    }
    record.entries.TaskCount = 15;
    record.entries.EmployeeName = QStringLiteral("Ann O'Lee");
    record.figures = scoring::RecordedTasks(scoring, 15);
    scoring::Table<14> summary;
    summary[summary::EmployeeName] = scoring::Value("Ann OLee");
    SaveResults(folder, QStringLiteral("Opened OCRA Analysis"), SavedResult{summary, record},
                saving::Taken::Replace)
        .files;
    return folder + QStringLiteral("/Opened OCRA Analysis.mdb");
}

// Every row of the saved tables read with the SQLite C API, each value as text.
void baselineRead(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (const char* table :
         {"Assessment", "TaskEntry", "TaskFigures", "EmployeeDetails", "OCRAResult"}) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + table).c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) sqlite3_column_text(st, c);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

// Sees the first paint of any widget of the checklist screen, which the flow creates and shows.
class ChecklistPaintSeen final : public QObject {
public:
    bool seen = false;
    bool eventFilter(QObject* object, QEvent* e) override {
        if (e->type() == QEvent::Paint && object->isWidgetType() &&
            static_cast<QWidget*>(object)->window()->objectName() == QLatin1String("Main3")) {
            seen = true;
        }
        return false;
    }
};

QPushButton* buttonOf(const char* screen, const char* button) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String(screen) && top->isVisible()) {
            return top->findChild<QPushButton*>(QLatin1String(button));
        }
    }
    return nullptr;
}

int parent(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    testkit::RecordingDesktop desktop;
    QTemporaryDir dir;

    // 1. Start to the caution statement painted, against a bare application with one widget.
    {
        std::vector<double> program, bare;
        for (int i = 0; i < 7; ++i) {
            double wall = 0;
            runChild({QStringLiteral("--child-start-program")}, &wall);
            program.push_back(wall);
            runChild({QStringLiteral("--child-start-bare")}, &wall);
            bare.push_back(wall);
        }
        report("start to caution statement painted (process, wall)", median(program), median(bare),
               "ms", 1.3);
    }

    // 2. First show of the checklist screen, against the same controls of the same toolkit
    // classes built plainly in one function and shown.
    {
        Illustrations modelDrawings;
        Main3 model([&](const QString& f, QSize px) { return modelDrawings.picture(f, px); });
        const PlainScreen plain = describePlainly(model);
        std::vector<double> screen, baseline;
        int screenWidgets = 0;
        int baselineWidgets = 0;
        for (int i = 0; i < 15; ++i) {
            QElapsedTimer t;
            t.start();
            // The drawings come ready from the model's set, as the baseline's pictures do: both
            // sides show the same pixmaps and neither pays for rendering the drawings.
            auto* main3 =
                new Main3([&](const QString& f, QSize px) { return modelDrawings.picture(f, px); });
            showUntilPainted(main3);
            screen.push_back(t.nsecsElapsed() / 1e6);
            screenWidgets = int(main3->findChildren<QWidget*>().size());
            delete main3;

            t.restart();
            QWidget* top = buildPlainly(plain);
            showUntilPainted(top);
            baseline.push_back(t.nsecsElapsed() / 1e6);
            baselineWidgets = int(top->findChildren<QWidget*>().size());
            delete top;
        }
        std::printf("checklist screen: %d controls, %d widgets in all; baseline: %d widgets\n",
                    int(plain.controls.size()), screenWidgets, baselineWidgets);
        const char* what = "first show of the checklist screen";
        report(what, median(screen), median(baseline), "ms", 1.3);
    }

    // 3. Saving a 15-task result, against the SQLite C API and a plain file write with the same
    //    flushes.
    {
        const QString folder = dir.path();
        int n = 0;
        const double save = timeMs(
            [&] {
                AssessmentState state;
                fillResult(state);
                SaveResults(folder, QStringLiteral("Save %1 OCRA Analysis").arg(n++ % 3),
                            SavedResultOf(state), saving::Taken::Replace);
            },
            15);
        n = 0;
        const double baseline =
            timeMs([&] { baselineSave(folder, QStringLiteral("Base %1").arg(n++ % 3)); }, 15);
        report("SaveResults of a 15-task result", save, baseline, "ms", 1.3);
    }

    // 4. Opening a 4000 x 3000 JPEG as the task picture, against a full decode of the file.
    const QString photo = makePhoto(dir.path());
    {
        AssessmentState state;
        Illustrations drawings;
        Main3 main3([&drawings](const QString& f, QSize px) { return drawings.picture(f, px); });
        PictureOpenScreen open(PictureOpenScreen::kTaskPicture, state, desktop, desktop.drives());
        PictureOpenScreen openExtra(PictureOpenScreen::kExtraPictures, state, desktop,
                                    desktop.drives());
        ExtraPics viewer;
        PictureController control(state, desktop, desktop.drives(),
                                  {open, openExtra, viewer, main3.taskPictureArea()});
        state.PicturePath = photo;
        const double opening = timeMs([&] { pressOpen(open); }, 7);
        const double full = timeMs([&] { QImage image(photo); }, 7);
        report("open a 4000 x 3000 JPEG as the task picture", opening, full, "ms", 0.5);
    }

    // 6. Listing a folder of 50,000 files in the file pane, against QDir::entryList of the same
    // folder with the same order; and the longest the window waits between two turns of its
    // event loop while the pane fills (what a click waits at most).
    {
        const QString many = dir.filePath(QStringLiteral("many"));
        QDir().mkpath(many);
        for (int i = 0; i < 50000; ++i) {
            QFile f(many + QStringLiteral("/photo %1.jpg").arg(i));
            f.open(QIODevice::WriteOnly);
        }
        toolkit::FileList files(desktop.drives());
        files.show();
        QCoreApplication::processEvents();
        double longestWait = 0;
        double opening = 0;
        const double listing = timeMs(
            [&] {
                QElapsedTimer turn;
                files.setPath(QDir::rootPath());
                turn.start();
                files.setPath(many);
                opening = std::max(opening, turn.nsecsElapsed() / 1e6);
                turn.restart();
                while (files.filling()) {
                    longestWait = std::max(longestWait, turn.nsecsElapsed() / 1e6);
                    turn.restart();
                    QCoreApplication::processEvents();
                }
            },
            5);
        const double plain = timeMs(
            [&] {
                const QStringList names = QDir(many).entryList(
                    QDir::Files, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
                if (names.size() != 50000)
                    std::printf("unexpected count %lld\n", qlonglong(names.size()));
            },
            5);
        report("list a folder of 50,000 files in the file pane", listing, plain, "ms", 1.5);
        std::printf(
            "  the window waits %.1f ms for the folder to open and at most %.1f ms between "
            "two turns of its event loop while the pane fills (target <= 50)\n",
            opening, longestWait);
    }

    // 5. Resident memory after loading five such photos, against the program with none.
    {
        std::vector<double> none, five;
        for (int i = 0; i < 3; ++i) {
            none.push_back(
                runChild({QStringLiteral("--child-memory"), photo, QStringLiteral("0")}));
            five.push_back(
                runChild({QStringLiteral("--child-memory"), photo, QStringLiteral("5")}));
        }
        reportDifference("resident memory after five 12-MP photos", median(five) / 1024.0,
                         median(none) / 1024.0, "MB", 10.0);
    }

    // 6. The report of a 15-task day with two 12-MP pictures, built and written as PDF, against
    //    QPdfWriter writing as many pages of the same text and the same two pictures plainly.
    {
        const QString photo2 = dir.filePath(QStringLiteral("photo2.jpg"));
        QFile::copy(photo, photo2);
        const QString target = dir.filePath(QStringLiteral("report.pdf"));
        const double writing = timeMs(
            [&] {
                // The writer reads the pictures itself, while it lays out the tables.
                report::WriteReportPdf(reportOf15Tasks(photo, photo2), target,
                                       report::DefaultPageLayout(QLocale::c()));
            },
            7);
        const QStringList pages = pagesOfText(target);
        const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
        const double baseline = timeMs([&] { baselinePdf(plain, pages, {photo, photo2}); }, 7);
        const QByteArray what =
            QStringLiteral("report PDF: 15 tasks, two 12-MP pictures (%1 pages)")
                .arg(pages.size())
                .toUtf8();
        report(what.constData(), writing, baseline, "ms", 1.3);
    }

    // 7. Opening the report's print preview until it is painted (its pictures read, its pages
    //    drawn), beside an empty preview; the target is one second.
    {
        const QString photo2 = dir.filePath(QStringLiteral("photo2.jpg"));
        testkit::RecordingDesktop desktop;
        ReportPrinter printer(desktop);
        const double opening = timeMs(
            [&] {
                auto preview = printer.makePreview(reportOf15Tasks(photo, photo2));
                showUntilPainted(preview.get());
            },
            5);
        const double empty = timeMs(
            [&] {
                QPrintPreviewDialog preview;
                showUntilPainted(&preview);
            },
            5);
        reportWithin("open the report's print preview (15 tasks, 2 pictures)", opening, empty, "ms",
                     1000.0);
    }

    // 8. Opening a saved 15-task assessment until the first task's checklist is shown: Open
    //    Saved... with the file chosen, and OK on the task-quantity screen until the checklist is
    //    painted with its entries; beside reading the same rows with the SQLite C API plus the
    //    first show of an empty checklist (its drawings rendered afresh, as a run renders them).
    {
        const QString saved = saveFifteenTasks(dir.path());
        std::vector<double> opening, baseline;
        for (int i = 0; i < 9; ++i) {
            AssessmentState state;
            testkit::RecordingDesktop runDesktop;
            AssessmentFlow flow(state, runDesktop, QCoreApplication::applicationDirPath());
            flow.start();
            buttonOf("CautionStatement", "Command1")->click();
            QCoreApplication::processEvents();
            runDesktop.queueChosenFiles({saved});
            QElapsedTimer t;
            t.start();
            buttonOf("EmployeeDetails", "Command3")->click();
            double ms = t.nsecsElapsed() / 1e6;
            buttonOf("EmployeeDetails", "Command1")->click();
            QCoreApplication::processEvents();
            ChecklistPaintSeen paint;
            qApp->installEventFilter(&paint);
            t.restart();
            buttonOf("OCRATaskNo", "Command2")->click();
            while (!paint.seen && t.elapsed() < 5000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            QCoreApplication::processEvents();
            ms += t.nsecsElapsed() / 1e6;
            qApp->removeEventFilter(&paint);
            opening.push_back(ms);
            if (!runDesktop.messages().empty()) {
                std::printf("opening said: %s\n", qPrintable(runDesktop.messages().front().text));
            }

            t.restart();
            baselineRead(saved);
            Illustrations drawings;
            auto* main3 =
                new Main3([&](const QString& f, QSize px) { return drawings.picture(f, px); });
            showUntilPainted(main3);
            baseline.push_back(t.nsecsElapsed() / 1e6);
            delete main3;
        }
        report("open a saved 15-task assessment to its first checklist", median(opening),
               median(baseline), "ms", 1.3);
    }

    BenchVideo();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--child-start-program") == 0)
        return childStart(argc, argv, true);
    if (argc >= 2 && std::strcmp(argv[1], "--child-start-bare") == 0)
        return childStart(argc, argv, false);
    if (argc >= 4 && std::strcmp(argv[1], "--child-memory") == 0) {
        return childMemory(argc, argv, QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    }
    if (argc >= 2 && std::strcmp(argv[1], "--video") == 0) {  // the video benchmarks alone
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        BenchVideo();
        return 0;
    }
    return parent(argc, argv);
}
