// SPDX-License-Identifier: GPL-3.0-or-later
// The study over a plant's folder of 1,000 saved assessments of 15 tasks each, made by the test
// kit: reading them against the same rows read plainly with the SQLite C API in the same run,
// the exports, and the study window's longest wait between two turns of its event loop while it
// fills, beside the same window standing idle as long. Run with ./dev.sh bench.

#include <sqlite3.h>

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "RecordingDesktop.h"
#include "bench/Figures.h"
#include "results/SavedAssessment.h"
#include "study/Study.h"
#include "study/StudyWindow.h"
#include "tests/support/RandomDays.h"
#include "tests/support/StudyFolders.h"

namespace {

using bench::median;
using bench::report;
using bench::reportWithin;

constexpr int kAssessments = 1000;
constexpr int kTasks = 15;

// The plain baseline: the same files found under the folder and the rows of the tables the study
// reads (the assessment, the entries, the task titles, the videos and their marks) read with the
// SQLite C API on one thread, each value as text, nothing checked or scored.
std::size_t plainRead(const QString& folder) {
    std::size_t values = 0;
    QDirIterator files(folder, {QStringLiteral("*.mdb")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QByteArray name = QFile::encodeName(files.next());
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            for (const char* table :
                 {"Assessment", "TaskEntry", "TaskTitle", "TaskVideo", "VideoMarks"}) {
                sqlite3_stmt* st = nullptr;
                sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + table).c_str(), -1, &st,
                                   nullptr);
                while (sqlite3_step(st) == SQLITE_ROW) {
                    for (int c = 0; c < sqlite3_column_count(st); ++c) {
                        if (sqlite3_column_text(st, c) != nullptr) ++values;
                    }
                }
                sqlite3_finalize(st);
            }
        }
        sqlite3_close(db);
    }
    return values;
}

template <typename Work>
double msOf(Work&& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// The longest time between two turns of the event loop while the condition holds (or for the
// given time), as a timer of interval 0 sees it: it fires once a turn.
template <typename Until>
double longestTurn(Until&& done) {
    QTimer turn;
    turn.setInterval(0);
    QElapsedTimer clock;
    double longest = 0;
    qint64 last = 0;
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, (now - last) / 1e6);
        last = now;
    });
    clock.start();
    turn.start();
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return longest;
}

}  // namespace

int main(int argc, char** argv) {
    saved::StartDatabaseEngine();  // as the program's main does
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/plant");

    // The folder: 1,000 different days of 15 tasks, in ten folders of a hundred.
    testkit::Generator random(1000u);
    for (int i = 0; i < kAssessments; ++i) {
        std::vector<scoring::TaskChecklist> day(kTasks);
        for (auto& task : day) task = random.task();
        const studykit::Employee who{QStringLiteral("Employee %1").arg(i),
                                     QString::number(10000 + i),
                                     QStringLiteral("Line %1").arg(i % 12)};
        if (!studykit::saveAssessment(folder + QStringLiteral("/hall %1").arg(i / 100),
                                      QStringLiteral("E%1 OCRA Analysis").arg(i), who, day)) {
            std::fprintf(stderr, "could not make assessment %d\n", i);
            return 1;
        }
    }

    // 1. Reading every assessment, checked and scored, against the plain read of the same rows.
    {
        std::vector<double> study, plain;
        std::size_t read = 0;
        for (int round = 0; round < 5; ++round) {
            plain.push_back(msOf([&] { (void)plainRead(folder); }));
            study.push_back(
                msOf([&] { read = study::ReadStudyFolder(folder).assessments.size(); }));
        }
        if (read != static_cast<std::size_t>(kAssessments)) {
            std::fprintf(stderr, "read %zu assessments of %d\n", read, kAssessments);
            return 1;
        }
        report("study: read 1,000 assessments of 15 tasks (median of 5)", median(study),
               median(plain), "ms", 1.5);

        // The study reads on several threads where the machine has the processors; the plain
        // read runs on one, so the same reading on one thread shows what is gained apart.
        std::vector<double> serial, plainSerial;
        for (int round = 0; round < 5; ++round) {
            plainSerial.push_back(msOf([&] { (void)plainRead(folder); }));
            serial.push_back(msOf([&] { (void)study::ReadStudyFolder(folder, 1); }));
        }
        report("  the same on one thread", median(serial), median(plainSerial), "ms", 1.5);

        // Where the time goes: the saved-assessment reader alone (every page checked, every
        // value checked), against the same plain read.
        const study::FolderListing listing = study::ListStudyFolder(folder);
        std::vector<double> reader, plainAgain;
        for (int round = 0; round < 5; ++round) {
            plainAgain.push_back(msOf([&] { (void)plainRead(folder); }));
            reader.push_back(msOf([&] {
                for (const QString& file : listing.files) (void)saved::ReadSavedAssessment(file);
            }));
        }
        report("  of which the saved-assessment reader alone", median(reader), median(plainAgain),
               "ms", 1.5);
    }

    // 2. The exports of what was read, beside writing the same bytes of CSV to a file.
    {
        const study::StudyContents contents = study::ReadStudyFolder(folder);
        QByteArray csv;
        const double csvMs = msOf([&] {
            csv = study::AssessmentsCsv(contents.assessments);
            csv += study::TasksCsv(contents.assessments);
        });
        const double writeMs = msOf([&] {
            QFile file(dir.path() + QStringLiteral("/plain.csv"));
            if (file.open(QIODevice::WriteOnly)) file.write(csv);
        });
        std::printf(
            "study: both CSV files of 1,000 assessments: %.1f ms (%lld bytes; writing "
            "them plainly %.1f ms)\n",
            csvMs, static_cast<long long>(csv.size()), writeMs);
        const double xlsxMs = msOf([&] {
            (void)study::WriteXlsx(dir.path() + QStringLiteral("/plant.xlsx"),
                                   contents.assessments);
        });
        std::printf("study: the spreadsheet of 1,000 assessments and 15,000 tasks: %.1f ms\n",
                    xlsxMs);
    }

    // 3. The window filling, beside the same window standing idle as long.
    {
        testkit::RecordingDesktop desktop;
        study::StudyWindow window(desktop);
        window.show();
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 300) QCoreApplication::processEvents();
        QElapsedTimer filling;
        filling.start();
        window.readFolder(folder);
        const double busy = longestTurn([&] { return !window.isReading(); });
        const qint64 took = filling.elapsed();
        QElapsedTimer idle;
        idle.start();
        const double still = longestTurn([&] { return idle.elapsed() >= took; });
        if (window.shownRows().size() != static_cast<std::size_t>(kAssessments)) {
            std::fprintf(stderr, "the window listed %zu assessments\n", window.shownRows().size());
            return 1;
        }
        std::printf("study window: filled with 1,000 assessments in %lld ms\n",
                    static_cast<long long>(took));
        reportWithin("study window: longest wait between two event-loop turns", busy, still, "ms",
                     16);

        // Exporting the spreadsheet of the 1,000 rows from the window.
        desktop.queueChosenFiles({dir.path() + QStringLiteral("/window.xlsx")});
        QElapsedTimer exporting;
        exporting.start();
        window.exportXlsx();
        const double during = longestTurn([&] { return !window.isExporting(); });
        const qint64 exportTook = exporting.elapsed();
        std::printf("study window: exported the spreadsheet in %lld ms\n",
                    static_cast<long long>(exportTook));
        reportWithin("study window: longest wait while it exports the spreadsheet", during, still,
                     "ms", 16);
    }
    return 0;
}
