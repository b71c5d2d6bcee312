// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/VideoController.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <memory>

#include "pictures/Video.h"
#include "toolkit/AssessmentState.h"
#include "toolkit/Desktop.h"
#include "toolkit/FileNames.h"
#include "toolkit/FolderWait.h"
#include "toolkit/Toolkit.h"
#include "video/VideoPlayer.h"
#include "video/VideoView.h"

VideoController::VideoController(AssessmentState& state, toolkit::Desktop& desktop, QObject* parent)
    : QObject(parent), m_state(state), m_desktop(desktop) {}

const QString& VideoController::VideoFilter() {
    static const QString filter = QStringLiteral(
        "Videos (*.mp4 *.m4v *.mov *.avi *.mkv *.webm *.mpg *.mpeg *.wmv *.mts *.3gp);;"
        "All files (*)");
    return filter;
}

TaskVideo& VideoController::currentVideo() {
    const auto index = static_cast<std::size_t>(std::max<int>(m_state.CurrentTask, 1) - 1);
    if (m_state.TaskVideos.size() <= index) m_state.TaskVideos.resize(index + 1);
    return m_state.TaskVideos[index];
}

bool VideoController::videoThere(const QString& file) const {
    if (file.isEmpty()) return false;
    auto there = std::make_shared<std::atomic<bool>>(false);
    const toolkit::FileCallGate gate = m_desktop.drives().fileCallGate();
    const QByteArray bytes = toolkit::fileNameBytes(file);
    const bool returned =
        toolkit::waitForFolder(QFileInfo(file).absolutePath(), [there, gate, file, bytes] {
            if (gate) gate(file);
            struct stat status {};
            there->store(::stat(bytes.constData(), &status) == 0);
        });
    return returned && there->load();
}

void VideoController::show(VideoPlayer& player, bool withoutFile) {
    const TaskVideo& video = currentVideo();
    player.showVideo(QStringLiteral("Task %1").arg(std::max<int>(m_state.CurrentTask, 1)),
                     withoutFile ? QString() : video.File, video.FramesPerSecond, video.Marks);
}

void VideoController::playVideo(VideoPlayer& player) {
    if (!player.view().available()) {
        offerOutsidePlayer(QStringLiteral("Videos cannot be played inside the program on this "
                                          "computer (%1).")
                               .arg(player.view().unavailableReason()));
        return;
    }
    TaskVideo& video = currentVideo();
    // A video no longer there was named when the assessment was opened; its marks wait for the
    // file to be chosen again.
    const bool gone = !video.File.isEmpty() && !videoThere(video.File);
    show(player, gone);
    toolkit::showModeless(&player);
    if (video.File.isEmpty() || gone) chooseVideo(player, gone);
}

void VideoController::chooseVideo(VideoPlayer& player) {
    chooseVideo(player, std::nullopt);
}

void VideoController::chooseVideo(VideoPlayer& player, std::optional<bool> knownGone) {
    TaskVideo& video = currentVideo();
    QString folder = m_state.LastVideoFolder;
    if (folder.isEmpty() && !video.File.isEmpty()) folder = QFileInfo(video.File).absolutePath();
    if (folder.isEmpty()) folder = QDir::homePath();
    const QString file =
        m_desktop.chooseFileToOpen(QStringLiteral("Open Video"), folder, VideoFilter());
    if (file.isEmpty()) return;
    m_state.LastVideoFolder = QFileInfo(file).absolutePath();
    if (QFileInfo(file).absoluteFilePath() == QFileInfo(video.File).absoluteFilePath()) return;
    // Marks of a video that is no longer there go with the file chosen in its place.
    const bool moved = !video.File.isEmpty() && (knownGone ? *knownGone : !videoThere(video.File));
    if (moved) {
        video.File = QFileInfo(file).absoluteFilePath();
        show(player);
        return;
    }
    if (!video.Marks.empty() &&
        !m_desktop.ask(QStringLiteral("The marks of this task were made on %1. Give them up and "
                                      "open %2?")
                           .arg(toolkit::shownFileName(QFileInfo(video.File).fileName()),
                                toolkit::shownFileName(QFileInfo(file).fileName())),
                       QStringLiteral("Open"), QStringLiteral("Keep the marks"))) {
        return;
    }
    video = TaskVideo{QFileInfo(file).absoluteFilePath(), 0, {}};
    show(player);
}

void VideoController::followTask(VideoPlayer& player) {
    if (!player.isVisible()) return;
    const TaskVideo& video = currentVideo();
    show(player, !video.File.isEmpty() && !videoThere(video.File));
}

void VideoController::keepMarks(const VideoPlayer& player) {
    TaskVideo& video = currentVideo();
    video.Marks = player.marks().marks();
    if (player.framesPerSecond() > 0) video.FramesPerSecond = player.framesPerSecond();
}

void VideoController::reportFailure(VideoPlayer& player, const QString& reason) {
    const QString file = player.view().path();
    offerOutsidePlayer(QStringLiteral("The video %1 cannot be played here: %2.")
                           .arg(toolkit::shownFileName(QDir::toNativeSeparators(file)), reason));
}

void VideoController::offerOutsidePlayer(const QString& why) {
    if (m_desktop.ask(why + QStringLiteral("\n\nStart an outside media player instead?"),
                      QStringLiteral("Start a Player"), QStringLiteral("Cancel"))) {
        PlayVideo(m_desktop);
    }
}
