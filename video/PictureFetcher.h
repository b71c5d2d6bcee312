// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

struct mpv_handle;

// A libmpv of its own, never on view, that draws a run of frames of a file one after the other
// on a thread of its own: the player's view asks it for the frames just behind the one on view
// while paused, so that a step back after a seek or a pause is shown from memory too.
//
// It seeks exactly to the first frame of the run and steps forward to the last, each frame
// drawn at the size asked for with the same options as the view's, and hands each over by
// fetched() on the thread it was made on. A frame's picture is taken only once libmpv both says
// it shows that frame and has drawn a new one since the step or seek: the run is the only thing
// this libmpv does, one move at a time, so that picture is of that frame.
class PictureFetcher final : public QObject {
    Q_OBJECT

public:
    explicit PictureFetcher(QObject* parent = nullptr);
    ~PictureFetcher() override;
    Q_DISABLE_COPY_MOVE(PictureFetcher)

    // False when libmpv could not be started: nothing is ever fetched.
    bool available() const { return m_mpv != nullptr; }

    // Draws the frames first to last of the file (at that many frames a second) at the size in
    // device pixels; gives up the run asked for before. Returns the run's number, which
    // fetched() carries.
    std::uint64_t fetch(const QString& path, double fps, QSize pixels, qreal pixelRatio,
                        std::int64_t first, std::int64_t last);
    // Gives up the run on the way; pictures of it that are already on their way are sent with
    // its number all the same.
    void stop();

signals:
    // A picture of the run `run`: the frame, drawn at the size asked for.
    void fetched(std::uint64_t run, std::int64_t frame, const QImage& picture);

private:
    struct Run {
        std::uint64_t number = 0;
        QString path;
        double fps = 0;
        QSize pixels;
        qreal pixelRatio = 1;
        std::int64_t first = 0;
        std::int64_t last = 0;
    };
    class Drawer;

    void work();

    mpv_handle* m_mpv = nullptr;
    std::mutex m_lock;
    std::condition_variable m_wake;
    // Under m_lock: the run asked for and not yet begun, and whether the thread is to end.
    std::optional<Run> m_asked;
    bool m_ending = false;
    // The number of the last run asked for (or given up): a run that is no longer it stops.
    std::atomic<std::uint64_t> m_current{0};
    std::thread m_thread;
};
