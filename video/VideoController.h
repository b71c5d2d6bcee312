// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <optional>

struct AssessmentState;
struct TaskVideo;
class VideoPlayer;
namespace toolkit {
class Desktop;
}

// What the player's clicks do with the assessment: which video a task has, the choice of a
// file through the desktop's dialog (starting in the folder of the last one), the marks and the
// frame rate kept in the state's TaskVideos as they change, and a video that cannot be played
// reported, with the outside player offered instead. The flow passes the player in.
class VideoController final : public QObject {
    Q_OBJECT

public:
    VideoController(AssessmentState& state, toolkit::Desktop& desktop, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(VideoController)

    // The file types the dialog offers.
    static const QString& VideoFilter();

    // Play Video on the checklist: shows the player with the current task's video and marks,
    // and asks for a file when the task has none yet. Where libmpv cannot run, says so and
    // offers the outside player.
    void playVideo(VideoPlayer& player);
    // Open Video on the player: the dialog, then the chosen file for the current task. Marks
    // made on another video are given up only when the assessor says so.
    void chooseVideo(VideoPlayer& player);
    // Shows the current task's video and marks when the player is on view (after a change of
    // task, the player follows).
    void followTask(VideoPlayer& player);
    // Keeps the player's marks and frame rate as the current task's.
    void keepMarks(const VideoPlayer& player);
    // The video could not be played: the reason, and the outside player offered.
    void reportFailure(VideoPlayer& player, const QString& reason);

private:
    TaskVideo& currentVideo();
    // Open Video, where the caller may know already whether the task's video is gone, so that
    // the file system is not asked twice.
    void chooseVideo(VideoPlayer& player, std::optional<bool> knownGone);
    // Whether a file stands at the video's path now (by the path's bytes), asked off the window's
    // thread as every file-system call made for the window is, with the wait box naming its folder
    // when that folder does not answer. A folder no longer waited for counts as no file there: the
    // marks stay, and wait for the file to be chosen again.
    bool videoThere(const QString& file) const;
    // Shows the current task's video and marks; withoutFile shows the marks alone.
    void show(VideoPlayer& player, bool withoutFile = false);
    void offerOutsidePlayer(const QString& why);

    AssessmentState& m_state;
    toolkit::Desktop& m_desktop;
};
