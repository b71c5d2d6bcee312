// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/VideoView.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <QMetaObject>
#include <QPainter>
#include <QResizeEvent>
#include <QString>
#include <QTimer>
#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include "video/MpvOptions.h"
#include "video/PictureFetcher.h"

namespace {

// The speed a frame step plays at.
constexpr double kStepSpeed = 100;

// The properties the view follows, and the ones it asks for once a file is loaded.
enum Observed : std::uint64_t { TimePosition = 1, Pause };
enum Asked : std::uint64_t { VideoTrack = 10, ContainerRate, FilterRate, Duration, TimeAfterSeek };
// The replies to seeks are numbered from here on, each seek its own.
constexpr std::uint64_t kFirstSeekReply = 1000;

// The pictures kept around the frame on view: at most 64, together at most 256 MiB (about 30 at
// 1920x1080, 64 at 1280x720).
constexpr std::size_t kKeptPictures = 64;
constexpr std::size_t kKeptBytes = std::size_t{256} << 20;

// The frames behind the one on view drawn ahead by default while libmpv rests.
constexpr int kFetchedBehind = 10;

// How long libmpv rests before the frames behind are drawn ahead: a step given at once is not
// slowed by a second decoder working beside the player's.
constexpr int kFetchAfterMs = 120;

// How long the picture of a frame libmpv has landed on is waited for before its frame on view is
// drawn as it is: libmpv waits 200 ms for a frame to be drawn, then takes it as shown, and it
// never comes as a new one.
constexpr int kPictureWaitMs = 300;

// How long a step or seek is waited for before the view follows libmpv where it is (as after a
// step forward from what turns out to be the last frame, which goes nowhere).
constexpr int kMoveWaitMs = 3000;

// libmpv's render thread (here the window's thread) must never wait for its core, which may be
// waiting for a frame to be drawn: everything the view asks of libmpv is asked asynchronously,
// and the answers come back as events.

}  // namespace

VideoView::VideoView(QWidget* parent)
    : QWidget(parent),
      m_kept(kKeptBytes, kKeptPictures),
      m_pictureWait(new QTimer(this)),
      m_fetcher(new PictureFetcher(this)),
      m_fetchWait(new QTimer(this)),
      m_moveWait(new QTimer(this)),
      m_fetchedBehind(kFetchedBehind) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 180);
    setFocusPolicy(Qt::StrongFocus);
    m_pictureWait->setSingleShot(true);
    m_pictureWait->setInterval(kPictureWaitMs);
    connect(m_pictureWait, &QTimer::timeout, this, [this] {
        if (m_motion != Motion::Resting || !m_awaitingPicture) return;
        m_awaitingPicture = false;
        // The frame on view as libmpv has it, not kept: it is not sure to be that frame, and the
        // next move starts as from an unknown frame.
        if (m_landed == m_frame && m_pictureFrame != m_frame &&
            drawInto(m_picture) != Drawn::Nothing) {
            m_pictureFrame = m_frame;
            ++m_drawn;
            update();
        }
        if (m_queued) {
            send(m_goal);
            return;
        }
        m_fetchWait->start();
    });
    m_moveWait->setSingleShot(true);
    m_moveWait->setInterval(kMoveWaitMs);
    connect(m_moveWait, &QTimer::timeout, this, [this] {
        if (m_motion != Motion::Moving) return;
        m_motion = Motion::Following;
        m_queued = false;
        m_pictureFrame = -1;
        drawPicture();
    });
    m_fetchWait->setSingleShot(true);
    m_fetchWait->setInterval(kFetchAfterMs);
    connect(m_fetchWait, &QTimer::timeout, this, [this] {
        if (atRest()) fetchBehind();
    });
    connect(m_fetcher, &PictureFetcher::fetched, this,
            [this](std::uint64_t run, std::int64_t frame, const QImage& picture) {
                if (run == m_fetchRun && m_loaded && picture.size() == pixelSize()) {
                    m_kept.keep(frame, picture, m_frame);
                }
            });
    // libmpv refuses to start unless numbers are read and written with a point; the program's
    // own numbers go through QLocale and do not depend on it.
    std::setlocale(LC_NUMERIC, "C");
    m_mpv = mpv_create();
    if (m_mpv == nullptr) {
        m_unavailable = QStringLiteral("libmpv could not be started");
        return;
    }
    for (const auto& [name, value] : kMpvOptions) mpv_set_option_string(m_mpv, name, value);
    if (const int error = mpv_initialize(m_mpv); error < 0) {
        m_unavailable = QString::fromUtf8(mpv_error_string(error));
        mpv_terminate_destroy(m_mpv);
        m_mpv = nullptr;
        return;
    }
    mpv_observe_property(m_mpv, TimePosition, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_mpv, Pause, "pause", MPV_FORMAT_FLAG);
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (const int error = mpv_render_context_create(&m_render, m_mpv, params); error < 0) {
        m_unavailable = QString::fromUtf8(mpv_error_string(error));
        m_render = nullptr;
        return;
    }
    // Both callbacks come on threads of libmpv: they only post to the widget's thread.
    mpv_set_wakeup_callback(
        m_mpv,
        [](void* view) {
            QMetaObject::invokeMethod(static_cast<VideoView*>(view), &VideoView::handleEvents,
                                      Qt::QueuedConnection);
        },
        this);
    mpv_render_context_set_update_callback(
        m_render,
        [](void* view) {
            QMetaObject::invokeMethod(static_cast<VideoView*>(view), &VideoView::draw,
                                      Qt::QueuedConnection);
        },
        this);
}

VideoView::~VideoView() {
    if (m_render != nullptr) {
        mpv_render_context_set_update_callback(m_render, nullptr, nullptr);
        mpv_render_context_free(m_render);
    }
    if (m_mpv != nullptr) {
        mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
        mpv_terminate_destroy(m_mpv);
    }
}

void VideoView::command(std::initializer_list<const char*> words) {
    if (m_mpv == nullptr) return;
    std::vector<const char*> args(words);
    args.push_back(nullptr);
    mpv_command_async(m_mpv, 0, args.data());
}

void VideoView::open(const QString& path) {
    forget();
    m_path = path;
    m_loaded = false;
    m_seeking = false;
    m_fps = 0;
    m_frameCount = 0;
    m_frame = 0;
    if (!available()) {
        emit failed(m_unavailable);
        return;
    }
    setPaused(true);
    const QByteArray file = path.toUtf8();
    command({"loadfile", file.constData(), "replace"});
}

void VideoView::close() {
    forget();
    m_loaded = false;
    m_path.clear();
    m_fps = 0;
    m_frameCount = 0;
    m_frame = 0;
    command({"stop"});
    m_picture.fill(Qt::black);
    update();
}

void VideoView::forget() {
    stopFetching();
    m_playWhenLanded = false;
    m_kept.clear();
    m_motion = Motion::Following;
    m_awaitingPicture = false;
    m_queued = false;
    m_restingOn = -1;
    m_pictureWait->stop();
    m_pictureFrame = -1;
}

void VideoView::setPaused(bool paused) {
    if (m_mpv == nullptr) return;
    // libmpv pauses at the end of a step, whatever was asked meanwhile: playback asked for
    // during one starts once it has landed.
    m_playWhenLanded = !paused && m_motion == Motion::Moving && m_stepping;
    if (m_playWhenLanded) return;
    m_playing = !paused;
    if (m_playing) {
        stopFetching();
        m_motion = Motion::Following;
        m_awaitingPicture = false;
        m_queued = false;
        m_restingOn = -1;
        m_pictureFrame = -1;
    }
    // Playback is at the speed chosen: set before the video plays (libmpv takes the requests in
    // order).
    if (m_playing) mpv_set_property_async(m_mpv, 0, "speed", MPV_FORMAT_DOUBLE, &m_speed);
    int flag = paused ? 1 : 0;
    mpv_set_property_async(m_mpv, 0, "pause", MPV_FORMAT_FLAG, &flag);
}

std::int64_t VideoView::destination() const {
    return m_motion == Motion::Moving || m_queued ? m_goal : m_frame;
}

void VideoView::stepForward() {
    if (!m_loaded) return;
    const std::int64_t from = destination();
    if (m_frameCount > 0 && from + 1 >= m_frameCount) return;
    goTo(from + 1);
}

void VideoView::stepBack() {
    if (!m_loaded) return;
    const std::int64_t from = destination();
    if (from > 0) goTo(from - 1);
}

void VideoView::seekToFrame(std::int64_t frame) {
    if (!m_loaded || m_fps <= 0) return;
    if (m_frameCount > 0) frame = std::min(frame, m_frameCount - 1);
    goTo(std::max<std::int64_t>(frame, 0));
}

void VideoView::jump(double seconds) {
    if (!m_loaded || m_fps <= 0) return;
    seekToFrame(destination() + std::llround(seconds * m_fps));
}

void VideoView::goTo(std::int64_t frame) {
    m_playing = false;
    m_playWhenLanded = false;
    m_pictureWait->stop();
    m_fetchWait->stop();
    if (m_pictureFrame != frame) {
        if (const QImage* kept = m_kept.find(frame, pixelSize()); kept != nullptr) {
            m_picture = *kept;
            m_pictureFrame = frame;
            ++m_drawn;
            update();
            if (frame != m_frame) {
                m_frame = frame;
                emit frameShown(m_frame);
            }
        }
    }
    m_goal = frame;
    // libmpv is busy with the last move: it is sent on once there, so that steps given faster
    // than it moves do not undo each other's seeks.
    if (m_motion == Motion::Moving || m_queued) {
        m_queued = true;
        return;
    }
    send(frame);
}

void VideoView::send(std::int64_t frame) {
    // libmpv steps from where it is: only from rest with its picture drawn is that known, and is
    // the first new picture after the move's start that of the frame it lands on.
    const bool resting = m_motion == Motion::Resting && !m_awaitingPicture && m_restingOn >= 0;
    const bool following = m_motion == Motion::Following;
    m_queued = false;
    if (resting && frame == m_restingOn) {
        m_fetchWait->start();
        return;
    }
    m_motion = Motion::Moving;
    m_moveWait->start();
    m_certain = resting;
    m_incomingNew = false;
    m_from = m_restingOn;
    m_restingOn = -1;
    m_stepping = resting && frame == m_from + 1;
    if (m_stepping) {
        // libmpv steps by playing one frame and pausing, which would wait for the frame's time
        // in playback (a frame time, eight at 1/8 of the speed); the step plays at a high speed.
        // Only playback asked for by setPaused(false) runs at the speed chosen.
        m_started = true;
        double fast = kStepSpeed;
        mpv_set_property_async(m_mpv, 0, "speed", MPV_FORMAT_DOUBLE, &fast);
        command({"frame-step"});
        return;
    }
    // Moving and at rest libmpv is paused already.
    if (following) {
        int pause = 1;
        mpv_set_property_async(m_mpv, 0, "pause", MPV_FORMAT_FLAG, &pause);
    }
    m_started = false;
    m_seekAnswered = false;
    m_seekReply = m_seekReply < kFirstSeekReply ? kFirstSeekReply : m_seekReply + 1;
    // An exact seek shows the first frame that starts at the time asked for or after it; half a
    // frame early, so that rounding never passes on to the next one.
    const std::string at =
        std::to_string(std::max(0.0, (static_cast<double>(frame) - 0.5) / m_fps));
    const char* back[] = {"frame-back-step", nullptr};
    const char* seek[] = {"seek", at.c_str(), "absolute+exact", nullptr};
    mpv_command_async(m_mpv, m_seekReply, resting && frame == m_from - 1 ? back : seek);
}

void VideoView::setSpeed(double speed) {
    m_speed = speed;
    if (m_mpv == nullptr || !m_playing) return;
    mpv_set_property_async(m_mpv, 0, "speed", MPV_FORMAT_DOUBLE, &m_speed);
}

void VideoView::showFrame(std::int64_t frame) {
    if (frame == m_frame) return;
    m_frame = frame;
    emit frameShown(m_frame);
}

void VideoView::reported(double seconds) {
    if (m_fps <= 0) return;
    const std::int64_t frame = std::max<std::int64_t>(0, std::llround(seconds * m_fps));
    switch (m_motion) {
        case Motion::Following:
            showFrame(frame);
            break;
        // libmpv has gone elsewhere of itself (as at the end of a file): followed from here.
        case Motion::Resting:
            if (frame == m_landed) break;
            m_motion = Motion::Following;
            m_awaitingPicture = false;
            m_queued = false;
            m_restingOn = -1;
            m_pictureFrame = -1;
            showFrame(frame);
            break;
        case Motion::Moving:
            if (!m_started || (m_stepping && frame == m_from)) break;
            land(frame);
            break;
    }
}

void VideoView::land(std::int64_t frame) {
    m_motion = Motion::Resting;
    m_moveWait->stop();
    m_landed = frame;
    if (m_playWhenLanded) {
        showFrame(frame);
        setPaused(false);
        return;
    }
    // A frame on the way to one shown from the cache is not put on view; one on the way to a
    // frame not kept is, until libmpv gets there.
    const bool goalOnView = m_queued && m_pictureFrame == m_goal;
    if (!goalOnView && frame != m_frame) {
        m_frame = frame;
        emit frameShown(m_frame);
    }
    if (m_incomingNew) {
        showDrawn();
        return;
    }
    // The report came before the picture; the picture from the cache, when on view, stays
    // until libmpv's own comes.
    m_awaitingPicture = true;
    m_pictureWait->start();
}

void VideoView::showDrawn() {
    m_restingOn = m_landed;
    const bool sized = m_incoming.size() == pixelSize();
    if (m_certain && sized) m_kept.keep(m_landed, m_incoming, m_frame);
    if (m_landed == m_frame) {
        const bool again = m_pictureFrame == m_frame;
        // The picture on view goes aside, to be drawn over by the next move.
        std::swap(m_picture, m_incoming);
        m_pictureFrame = m_frame;
        if (!again) ++m_drawn;
        update();
        // The widget was resized meanwhile: libmpv rests on the frame, drawn again at the size.
        if (!sized) drawPicture();
    }
    if (m_queued) {
        send(m_goal);
        return;
    }
    m_fetchWait->start();
}

void VideoView::setFetchedBehind(int frames) {
    m_fetchedBehind = std::max(0, frames);
    if (m_fetchedBehind == 0) stopFetching();
}

void VideoView::fetchBehind() {
    if (m_fetchedBehind == 0 || !m_loaded || m_fps <= 0 || m_frame == 0) return;
    const QSize pixels = pixelSize();
    std::int64_t first = -1;
    std::int64_t last = -1;
    for (std::int64_t frame = std::max<std::int64_t>(0, m_frame - m_fetchedBehind); frame < m_frame;
         ++frame) {
        if (m_kept.find(frame, pixels) != nullptr) continue;
        if (first < 0) first = frame;
        last = frame;
    }
    if (first < 0) return;
    m_fetchRun = m_fetcher->fetch(m_path, m_fps, pixels, devicePixelRatioF(), first, last);
}

void VideoView::stopFetching() {
    m_fetchWait->stop();
    m_fetchRun = 0;
    m_fetcher->stop();
}

void VideoView::handleEvents() {
    if (m_mpv == nullptr) return;
    while (true) {
        mpv_event* event = mpv_wait_event(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE) return;
        switch (event->event_id) {
            case MPV_EVENT_FILE_LOADED:
                m_asked = {};
                mpv_get_property_async(m_mpv, VideoTrack, "vid", MPV_FORMAT_STRING);
                mpv_get_property_async(m_mpv, ContainerRate, "container-fps", MPV_FORMAT_DOUBLE);
                mpv_get_property_async(m_mpv, FilterRate, "estimated-vf-fps", MPV_FORMAT_DOUBLE);
                mpv_get_property_async(m_mpv, Duration, "duration", MPV_FORMAT_DOUBLE);
                break;
            // libmpv answers a command before it carries a seek out: the first start of a seek
            // after the answer to the last one sent is that seek's (or one sent later).
            case MPV_EVENT_COMMAND_REPLY:
                if (m_motion != Motion::Moving || event->reply_userdata != m_seekReply) break;
                if (event->error < 0) {
                    // It cannot go there: the view follows libmpv where it is.
                    m_motion = Motion::Following;
                    m_queued = false;
                    m_pictureFrame = -1;
                } else {
                    m_seekAnswered = true;
                }
                break;
            // While a seek runs, the time is that of its target; the frame shown is known
            // once playback starts again from where it landed.
            case MPV_EVENT_SEEK:
                m_seeking = true;
                if (m_motion == Motion::Moving && m_seekAnswered) m_started = true;
                break;
            case MPV_EVENT_PLAYBACK_RESTART:
                m_seeking = false;
                mpv_get_property_async(m_mpv, TimeAfterSeek, "time-pos", MPV_FORMAT_DOUBLE);
                break;
            case MPV_EVENT_GET_PROPERTY_REPLY: {
                const auto* property = static_cast<mpv_event_property*>(event->data);
                const bool given = event->error >= 0 && property->format != MPV_FORMAT_NONE;
                if (event->reply_userdata == TimeAfterSeek) {
                    if (given && !m_seeking) reported(*static_cast<double*>(property->data));
                    break;
                }
                switch (event->reply_userdata) {
                    case VideoTrack:
                        m_asked.picture =
                            given && std::string(*static_cast<char**>(property->data)) != "no";
                        break;
                    case ContainerRate:
                        if (given) m_asked.containerRate = *static_cast<double*>(property->data);
                        break;
                    case FilterRate:
                        if (given) m_asked.filterRate = *static_cast<double*>(property->data);
                        break;
                    case Duration:
                        if (given) m_asked.duration = *static_cast<double*>(property->data);
                        break;
                    default:
                        break;
                }
                if (++m_asked.answers == 4) finishOpening();
                break;
            }
            case MPV_EVENT_END_FILE: {
                const auto* end = static_cast<mpv_event_end_file*>(event->data);
                if (end->reason == MPV_END_FILE_REASON_ERROR) {
                    m_loaded = false;
                    emit failed(QString::fromUtf8(mpv_error_string(end->error)));
                }
                break;
            }
            case MPV_EVENT_PROPERTY_CHANGE: {
                const auto* property = static_cast<mpv_event_property*>(event->data);
                if (event->reply_userdata == TimePosition &&
                    property->format == MPV_FORMAT_DOUBLE && !m_seeking) {
                    reported(*static_cast<double*>(property->data));
                } else if (event->reply_userdata == Pause && property->format == MPV_FORMAT_FLAG) {
                    m_paused = *static_cast<int*>(property->data) != 0;
                    // Playing as asked: at the speed chosen, whatever a step left behind.
                    if (!m_paused && m_playing) {
                        mpv_set_property_async(m_mpv, 0, "speed", MPV_FORMAT_DOUBLE, &m_speed);
                    }
                    emit pausedChanged(m_paused);
                }
                break;
            }
            default:
                break;
        }
    }
}

void VideoView::finishOpening() {
    const double fps = m_asked.containerRate > 0 ? m_asked.containerRate : m_asked.filterRate;
    if (!m_asked.picture || fps <= 0) {
        command({"stop"});
        emit failed(QStringLiteral("it holds no pictures that can be shown"));
        return;
    }
    m_fps = fps;
    m_frameCount = std::max<std::int64_t>(1, std::llround(m_asked.duration * fps));
    m_frame = 0;
    m_loaded = true;
    emit opened();
}

void VideoView::draw() {
    if (m_render == nullptr) return;
    if ((mpv_render_context_update(m_render) & MPV_RENDER_UPDATE_FRAME) == 0) return;
    switch (m_motion) {
        case Motion::Following:
            if (drawInto(m_picture) == Drawn::Nothing) return;
            m_pictureFrame = -1;
            ++m_drawn;
            update();
            break;
        // Aside: libmpv may still hand over a frame from before the move.
        case Motion::Moving:
            if (drawInto(m_incoming) == Drawn::New && m_started) m_incomingNew = true;
            break;
        case Motion::Resting:
            if (!m_awaitingPicture) {
                // The frame on view drawn again.
                if (drawInto(m_picture) != Drawn::Nothing) update();
            } else if (drawInto(m_incoming) == Drawn::New) {
                m_awaitingPicture = false;
                m_pictureWait->stop();
                showDrawn();
            }
            break;
    }
}

QSize VideoView::pixelSize() const {
    return (QSizeF(size()) * devicePixelRatioF()).toSize();
}

VideoView::Drawn VideoView::drawInto(QImage& image) {
    const QSize pixels = pixelSize();
    if (pixels.isEmpty()) return Drawn::Nothing;
    if (image.size() != pixels) {
        image = QImage(pixels, QImage::Format_RGB32);
        image.setDevicePixelRatio(devicePixelRatioF());
    }
    return DrawNextFrame(m_render, image) ? Drawn::New : Drawn::Again;
}

void VideoView::drawPicture() {
    if (drawInto(m_picture) != Drawn::Nothing) update();
}

void VideoView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_picture.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.drawImage(rect(), m_picture);
}

void VideoView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    stopFetching();
    m_kept.clear();
    // The frame on view is drawn again at the new size; while a move or its picture is on the
    // way, that picture comes at the new size (or is drawn again once there).
    if (m_render == nullptr || !m_loaded) return;
    if (m_motion == Motion::Following || (m_motion == Motion::Resting && !m_awaitingPicture)) {
        drawPicture();
    }
    if (atRest()) m_fetchWait->start();
}
