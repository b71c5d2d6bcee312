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

#include "RecordingDesktop.h"
#include "flow/Flow.h"
#include "flow/Main3.h"
#include "flow/toolkit/widgets/Panes.h"
#include "pictures/Pictures.h"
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

// Child: resident memory after opening `count` photos (one task picture and extra pictures).
int childMemory(int argc, char** argv, const QString& photo, int count) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    testkit::RecordingDesktop desktop;
    AssessmentState state;
    Main3 main3;
    PictureController control(state, desktop);
    PictureOpenScreen open(PictureOpenScreen::kTaskPicture, state, desktop);
    ExtraPics viewer;
    PictureOpenScreen openExtra(PictureOpenScreen::kExtraPictures, state, desktop);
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
            control.openTaskPicture(open, main3.taskPictureArea());
        } else {
            control.openExtraPicture(openExtra, viewer);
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
                SaveResults(state, desktop);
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
        PictureController control(state, desktop);
        PictureOpenScreen open(PictureOpenScreen::kTaskPicture, state, desktop);
        state.PicturePath = photo;
        const double opening =
            timeMs([&] { control.openTaskPicture(open, main3.taskPictureArea()); }, 7);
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
        FileList files(desktop.drives());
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
