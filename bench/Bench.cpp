// Benchmarks of the program against plain baselines measured in the same run. Each line prints
// the figure, its baseline, the ratio and the target ratio. Run with ./dev.sh bench.
//
// Start-up and memory are measured in child processes of this program (it re-runs itself with a
// --child argument), so that each start is a fresh process and each resident size is its own.

#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "flow/Flow.h"
#include "flow/Main3.h"
#include "pictures/Pictures.h"
#include "results/ReportPrinter.h"
#include "results/Results.h"

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void report(const char* what, double figure, double baseline, const char* unit, double target) {
    const double ratio = baseline > 0 ? figure / baseline : 0.0;
    std::printf("%-58s %10.3f %-3s baseline %10.3f %-3s ratio %6.2f (target <= %.2f) %s\n", what,
                figure, unit, baseline, unit, ratio, target, ratio <= target ? "ok" : "MISSED");
}

void reportDifference(const char* what, double figure, double baseline, const char* unit,
                      double target) {
    const double diff = figure - baseline;
    std::printf("%-58s %10.1f %-3s baseline %10.1f %-3s more   %6.1f %s (target <= %.1f) %s\n",
                what, figure, unit, baseline, unit, diff, unit, target,
                diff <= target ? "ok" : "MISSED");
}

// A figure whose target is a limit of its own, printed beside the same work done plainly.
void reportWithin(const char* what, double figure, double baseline, const char* unit,
                  double limit) {
    std::printf("%-58s %10.3f %-3s baseline %10.3f %-3s             (target <= %.0f %s) %s\n", what,
                figure, unit, baseline, unit, limit, unit, figure <= limit ? "ok" : "MISSED");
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
    toolkit::Recorder::start();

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
    AssessmentFlow flow(state);
    QWidget bare;
    if (program) {
        flow.start();
    } else {
        bare.resize(627, 512);
        bare.show();
    }
    return QApplication::exec();
}

// Child: resident memory after opening `count` photos (one task picture and extra pictures).
int childMemory(int argc, char** argv, const QString& photo, int count) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    toolkit::Recorder::start();
    AssessmentState state;
    Main3 main3;
    OpenPictureFile open(state, main3.taskPictureArea());
    ExtraPics viewer;
    OpenExtraPics openExtra(state, viewer);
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
        if (i == 0) {
            open.findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click();
        } else {
            openExtra.findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click();
        }
        QCoreApplication::processEvents();
    }
    std::printf("%.0f\n", residentKb());
    return 0;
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

void fillResult(AssessmentState& state, const QString& folder, const QString& name) {
    const char* values[] = {"3.25",    "Yellow Area - Borderline",
                            "9.52",    "Red Area - Definitely Significant",
                            "Ann Lee", "E-1001",
                            "Line 3"};
    const int odd[] = {1, 3, 5, 7, 9, 11, 13};
    for (int i = 0; i < 7; ++i)
        state.ResultSummary[odd[i]] = scoring::Value(std::string(values[i]));
    state.SaveFolder = folder;
    state.SaveName = name + QStringLiteral(" OCRA Analysis");
}

// The same tables, rows and lines written with the SQLite C API and a plain file write.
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
    std::FILE* f = std::fopen((base + ".txt").constData(), "wb");
    for (int i = 0; i < 14; ++i) std::fputs("\"value\"\r\n", f);
    std::fclose(f);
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
        state.Scoring.TaskBase = static_cast<std::int16_t>(11 * i);
        scoring::RecordTask(state.Scoring, task);
    }
    const scoring::DayResult day = scoring::ComputeDayScore(state.Scoring, 15, ".");
    return report::GatherReport(
        state, QStringLiteral("Ann O'Lee"), QStringLiteral("E-1001"), QStringLiteral("Line 3"),
        QString::fromStdString(day.Left.ShownScore), QString::fromStdString(day.Right.ShownScore),
        {{QStringLiteral("Task picture"), photo1, {}},
         {QStringLiteral("Extra picture 1"), photo2, {}}},
        QLocale::c());
}

// The same number of A4 pages, each with as many lines of plain text as a full report page.
void baselinePdf(const QString& path, int pages) {
    QPdfWriter writer(path);
    writer.setPageLayout(report::DefaultPageLayout(QLocale::c()));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    painter.setFont(font);
    const int line = painter.fontMetrics().height();
    for (int page = 0; page < pages; ++page) {
        if (page > 0) writer.newPage();
        for (int i = 0; i < 50; ++i) {
            painter.drawText(0, (i + 1) * line,
                             QStringLiteral("Line %1 of page %2: plain text as long as a row of "
                                            "the report's task tables")
                                 .arg(i + 1)
                                 .arg(page + 1));
        }
    }
}

int parent(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    toolkit::Recorder::start();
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

    // 2. First show of the checklist screen, against as many bare widgets created and shown.
    {
        std::vector<double> screen, bare;
        QSize main3Size;
        for (int i = 0; i < 15; ++i) {
            int count = 0;
            QElapsedTimer t;
            t.start();
            auto* main3 = new Main3;
            showUntilPainted(main3);
            screen.push_back(t.nsecsElapsed() / 1e6);
            count = int(main3->findChildren<QWidget*>().size());
            main3Size = main3->size();
            delete main3;

            t.restart();
            auto* top = new QWidget;
            for (int c = 0; c < count; ++c) {
                auto* w = new QWidget(top);
                w->setGeometry((c * 7) % 900, (c * 13) % 600, 40, 20);
            }
            top->resize(main3Size);
            showUntilPainted(top);
            bare.push_back(t.nsecsElapsed() / 1e6);
            delete top;
        }
        report("first show of the checklist screen", median(screen), median(bare), "ms", 1.5);
    }

    // 3. Saving a 15-task result, against the SQLite C API and a plain file write.
    {
        const QString folder = dir.path();
        int n = 0;
        const double save = timeMs(
            [&] {
                AssessmentState state;
                fillResult(state, folder, QStringLiteral("Save %1").arg(n++ % 3));
                SaveResults(state);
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
        Main3 main3;
        OpenPictureFile open(state, main3.taskPictureArea());
        state.PicturePath = photo;
        auto* openButton = open.findChild<QPushButton*>(QStringLiteral("cmdOpen"));
        const double opening = timeMs([&] { openButton->click(); }, 7);
        const double full = timeMs([&] { QImage image(photo); }, 7);
        report("open a 4000 x 3000 JPEG as the task picture", opening, full, "ms", 0.5);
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
    //    QPdfWriter writing as many pages of plain text.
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
        const int pages = 2 + 8 + 2;
        const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
        const double baseline = timeMs([&] { baselinePdf(plain, pages); }, 7);
        report("report PDF: 15 tasks, two 12-MP pictures (12 pages)", writing, baseline, "ms", 3.0);
    }

    // 7. Opening the report's print preview until it is painted (its pictures read, its pages
    //    drawn), beside an empty preview; the target is one second.
    {
        const QString photo2 = dir.filePath(QStringLiteral("photo2.jpg"));
        ReportPrinter printer([](const QString&) {},
                              [](QWidget*, const QString&) { return QString(); });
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
    return parent(argc, argv);
}
