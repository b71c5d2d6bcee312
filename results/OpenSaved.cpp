// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/OpenSaved.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <memory>

#include "toolkit/FileNames.h"

namespace saved {

namespace {

// Whether anything the program could open stands at the path's bytes (a link is followed).
bool fileThere(const QByteArray& bytes) {
    struct stat status {};
    return !bytes.isEmpty() && ::stat(bytes.constData(), &status) == 0;
}

}  // namespace

OpenedForWindow ReadSavedForWindow(const QString& path, const toolkit::FileCallGate& gate,
                                   toolkit::FolderWait wait) {
    auto found = std::make_shared<OpenedForWindow>();
    const QString folder = QFileInfo(toolkit::internalPath(path)).absolutePath();
    const bool returned = toolkit::waitForFolder(
        folder,
        [found, path, gate] {
            if (gate) gate(path);
            found->outcome = ReadSavedAssessment(path);
            if (!found->outcome.assessment || found->outcome.detailsOnly) return;
            const SavedAssessment& opened = *found->outcome.assessment;
            found->taskPictureThere = fileThere(opened.TaskPicture);
            for (const QByteArray& bytes : opened.ExtraPictures) {
                found->extraPicturesThere.push_back(fileThere(bytes));
            }
            for (const SavedVideo& video : opened.Videos) {
                found->videosThere.push_back(video.File.isEmpty() || fileThere(video.File));
            }
        },
        wait);
    if (returned) return *found;
    OpenedForWindow stopped;
    stopped.answered = false;
    stopped.outcome.message =
        QStringLiteral(
            "The folder %1 does not answer, so %2 was not opened. Please open it again "
            "once its folder answers, or open another file.")
            .arg(toolkit::shownFileName(QDir::toNativeSeparators(folder)),
                 toolkit::shownFileName(QDir::toNativeSeparators(path)));
    return stopped;
}

}  // namespace saved
