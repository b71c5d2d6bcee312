// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

#include "app/CommandLine.h"
#include "flow/Flow.h"
#include "results/SavedAssessment.h"
#include "study/StudyCommand.h"
#include "toolkit/Desktop.h"
#include "toolkit/FileNames.h"

namespace {

QString nameOf(const std::string& bytes) {
    return toolkit::fileNameFromBytes(QByteArray::fromStdString(bytes));
}

// An export of the command line: no window, no display; what it prints and its status.
int runExport(int argc, char* argv[], const startup::StartDecision& decision) {
    QCoreApplication app(argc, argv);  // for the database driver
    const QString folder = nameOf(decision.exportFolder);
    const study::CommandResult result =
        decision.exportKind == startup::StartDecision::Export::Csv
            ? study::ExportCsvCommand(folder, nameOf(decision.tasksFile))
            : study::ExportXlsxCommand(folder, nameOf(decision.exportFile));
    std::fwrite(result.out.constData(), 1, static_cast<std::size_t>(result.out.size()), stdout);
    std::fwrite(result.err.constData(), 1, static_cast<std::size_t>(result.err.size()), stderr);
    if (std::fflush(stdout) != 0) return 1;
    return result.exitCode;
}

}  // namespace

int main(int argc, char* argv[]) {
    // While the program has one thread: the study reads files on several.
    saved::StartDatabaseEngine();
    const auto early = startup::decideStart(argc, argv, startup::DisplayEnvironment::fromProcess());
    if (early.exitNow) return startup::finishEarly(early);
    if (early.exportKind != startup::StartDecision::Export::None) {
        return runExport(argc, argv, early);
    }
    QApplication app(argc, argv);
    // Screens are hidden and shown again, never closed: the program ends only through its own
    // end-of-program operation, never because the last window was closed.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(toolkit::ApplicationTitle);

    toolkit::QtDesktop desktop;
    AssessmentState state;
    AssessmentFlow flow(state, desktop, QCoreApplication::applicationDirPath());
    app.installEventFilter(&flow.helpKey());
    if (!early.studyFolder.empty()) {
        flow.startWithStudy(nameOf(early.studyFolder));
    } else {
        flow.start(early.fileToOpen.empty() ? QString() : nameOf(early.fileToOpen));
    }
    return QApplication::exec();
}
