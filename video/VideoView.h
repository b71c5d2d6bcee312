// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <initializer_list>

#include "video/PictureCache.h"

class PictureFetcher;
class QTimer;
struct mpv_handle;
struct mpv_render_context;

// The picture of a video, decoded and drawn by libmpv, with the few commands the player needs:
// open a file, play and pause, step one frame forward or back, seek to a frame, jump by seconds
// and play slower.
//
// libmpv draws through its software render API into an image of the widget's size, which the
// widget paints. That works the same on every platform the program runs on, the offscreen one
// of the tests included, needs no OpenGL context, and leaves the frame on view readable as an
// image. libmpv seeks exactly (hr-seek) and steps frame by frame itself.
//
// A step back costs libmpv an exact seek, decoding from the key frame before: more than a frame
// time on a large video. So every picture drawn while paused is kept, by frame, in a cache of
// pictures around the frame on view (given up on another file, another size or none); a step or
// a seek onto a kept frame shows it from memory at once, and libmpv is sent there exactly behind
// it, so that playback, further steps, marks and the time shown go on from that very frame. Once
// libmpv has rested a moment, a second libmpv (PictureFetcher) draws the frames just behind into
// the cache as well, so that a step back after a seek or a pause is shown from memory too.
//
// The commands return at once; libmpv works on threads of its own and reports back through the
// event loop: opened() once the first frame of a file can be shown, failed() when a file cannot
// be played, frameShown() whenever another frame is on view.
class VideoView final : public QWidget {
    Q_OBJECT

public:
    explicit VideoView(QWidget* parent = nullptr);
    ~VideoView() override;
    Q_DISABLE_COPY_MOVE(VideoView)

    // False when libmpv could not be started on this machine; unavailableReason() says why.
    bool available() const { return m_render != nullptr; }
    const QString& unavailableReason() const { return m_unavailable; }

    // Starts opening a file, paused on its first frame; what was open before is closed.
    void open(const QString& path);
    // Closes the file on view; the picture goes black.
    void close();
    bool isOpen() const { return m_loaded; }
    const QString& path() const { return m_path; }

    void setPaused(bool paused);
    bool paused() const { return m_paused; }
    // One frame forward or back; both leave the video paused. Steps given before libmpv has
    // shown where the last step or seek went follow on from there: three quick steps back go
    // three frames back from where the first began. A step forward from the last frame and a
    // step back from the first do nothing.
    void stepForward();
    void stepBack();
    // The frame that many frames from the first, exactly, paused.
    void seekToFrame(std::int64_t frame);
    // Forward (or back, for a negative number) by seconds, exactly, from the frame on view or the
    // one a step or seek is on the way to.
    void jump(double seconds);
    // 1 plays at the recorded speed, 0.5 at half of it, and so on.
    void setSpeed(double speed);
    double speed() const { return m_speed; }

    // The frame on view, counted from 0; the frames a second of the open video, and how many it
    // has (both 0 while none is open).
    std::int64_t frame() const { return m_frame; }
    double framesPerSecond() const { return m_fps; }
    std::int64_t frameCount() const { return m_frameCount; }

    // The picture on view, the size of the widget in device pixels; how many pictures have been
    // put on view (a picture libmpv draws again of the frame already on view is not counted).
    const QImage& picture() const { return m_picture; }
    std::int64_t picturesDrawn() const { return m_drawn; }
    // How many frames behind the frame on view are drawn ahead, by a libmpv of their own, once
    // libmpv has rested a moment (10 unless set; 0 draws none): a step back after a seek or a
    // pause is then shown from memory too, once they are drawn.
    void setFetchedBehind(int frames);

    // The pictures kept of the frames drawn while paused, at the size of picture().
    const PictureCache& kept() const { return m_kept; }
    // True when libmpv is paused on the frame on view with its own picture of it drawn: nothing
    // of a step or seek is on the way any more.
    bool atRest() const { return m_motion == Motion::Resting && !m_awaitingPicture && !m_queued; }

signals:
    void opened();
    void failed(const QString& reason);
    // Once each time another frame is on view.
    void frameShown(std::int64_t frame);
    void pausedChanged(bool paused);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the view and libmpv are doing.
    enum class Motion {
        // The view shows what libmpv draws and reports: while opening, playing, and after a
        // pause until the next step or seek.
        Following,
        // A step or seek asked for and libmpv not yet there: its pictures go aside, and the
        // frame on view stays until libmpv says where it went.
        Moving,
        // libmpv is paused on the frame on view.
        Resting,
    };

    void handleEvents();
    // Draws the frame libmpv has ready, when it has a new one.
    void draw();
    // What drawInto() drew: nothing (no size), the frame libmpv drew last drawn again, or a new
    // frame.
    enum class Drawn { Nothing, Again, New };
    // Draws libmpv's frame into the image at the widget's size.
    Drawn drawInto(QImage& image);
    // Draws the frame on view again into the picture, at the widget's size.
    void drawPicture();
    QSize pixelSize() const;
    void command(std::initializer_list<const char*> words);
    // The frame a step or jump goes on from: the one a move is on the way to, or the one on view.
    std::int64_t destination() const;
    // Goes to the frame, paused: from the cache at once when it is kept, and libmpv sent there
    // behind it (at once, or once it has finished the move it is on).
    void goTo(std::int64_t frame);
    // Sends libmpv to the frame: a step when it rests on the frame next to it, else an exact
    // seek.
    void send(std::int64_t frame);
    // libmpv says it shows the frame (its time, out of a seek).
    void reported(double seconds);
    // libmpv has finished the move on that frame.
    void land(std::int64_t frame);
    // libmpv's picture of the frame it landed on, drawn aside, is kept when it is sure to be of
    // that frame, and put on view when that is the frame on view; then libmpv is sent on to a
    // frame asked for meanwhile.
    void showDrawn();
    // Another frame on view while following libmpv.
    void showFrame(std::int64_t frame);
    // Once libmpv has answered what was asked of a loaded file: opened, or failed when it holds
    // no pictures.
    void finishOpening();
    // Back to following libmpv, with nothing kept (a file opened or closed).
    void forget();
    // Asks for the frames behind the one on view that are not kept to be drawn ahead.
    void fetchBehind();
    // Gives up the frames asked for: what is drawn of them from now on is not kept.
    void stopFetching();

    mpv_handle* m_mpv = nullptr;
    mpv_render_context* m_render = nullptr;
    QString m_unavailable;
    QString m_path;
    bool m_loaded = false;
    bool m_paused = true;
    // Between libmpv's start of a seek and the restart of playback where it landed.
    bool m_seeking = false;
    // Whether playback was asked for (setPaused(false)) since the last pause or step, and
    // whether it was asked for during a step, to start once the step has landed.
    bool m_playing = false;
    bool m_playWhenLanded = false;
    double m_speed = 1.0;
    double m_fps = 0;
    std::int64_t m_frameCount = 0;
    std::int64_t m_frame = 0;
    // libmpv's answers about the file being opened.
    struct Answers {
        int answers = 0;
        bool picture = false;
        double containerRate = 0;
        double filterRate = 0;
        double duration = 0;
    } m_asked;
    QImage m_picture;
    std::int64_t m_drawn = 0;

    Motion m_motion = Motion::Following;
    // The frame the steps and seeks go to; m_queued while libmpv still has to be sent there.
    std::int64_t m_goal = 0;
    bool m_queued = false;
    // While moving, for a step forward by libmpv: the frame it began on (libmpv's reports of
    // that frame are not its landing).
    std::int64_t m_from = -1;
    bool m_stepping = false;
    // Resting: the frame libmpv landed on (the frame on view unless it is on the way to one
    // shown from the cache); m_restingOn once its picture is drawn, -1 when not known.
    std::int64_t m_landed = -1;
    std::int64_t m_restingOn = -1;
    // While moving: libmpv's reports and pictures are of this move once its start has been seen
    // (for a seek, libmpv's start of a seek after its answer to the command; for a step forward,
    // the command itself, libmpv then resting on the frame it steps from).
    bool m_started = false;
    // The reply number of the last seek sent, and whether libmpv has answered it.
    std::uint64_t m_seekReply = 0;
    bool m_seekAnswered = false;
    // The move began with libmpv at rest on a known frame and no picture on the way, so the
    // first new picture drawn after its start is that of the frame it lands on: only those are
    // kept.
    bool m_certain = false;
    // While moving: what libmpv draws, and whether a new frame has been drawn since the start.
    QImage m_incoming;
    bool m_incomingNew = false;
    // Resting, the frame's picture not yet drawn by libmpv (the report came first).
    bool m_awaitingPicture = false;
    // The frame whose picture is on view, -1 when not known (while following libmpv).
    std::int64_t m_pictureFrame = -1;
    PictureCache m_kept;
    // Started when libmpv lands before its picture comes; see kPictureWaitMs.
    QTimer* m_pictureWait = nullptr;
    PictureFetcher* m_fetcher = nullptr;
    // Started at each rest; when it runs out still at rest, the frames behind are asked for.
    QTimer* m_fetchWait = nullptr;
    // Started with each move; when it runs out still moving, the view follows libmpv.
    QTimer* m_moveWait = nullptr;
    // How many frames behind are drawn ahead (setFetchedBehind()).
    int m_fetchedBehind = 0;
    // The number of the run of frames asked of m_fetcher whose pictures are kept; 0 for none.
    std::uint64_t m_fetchRun = 0;
};
