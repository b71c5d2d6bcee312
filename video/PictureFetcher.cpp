// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/PictureFetcher.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <QMetaObject>
#include <chrono>
#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include "video/MpvOptions.h"

namespace {

// The speed a frame step plays at, as the view's.
constexpr double kStepSpeed = 100;
// The longest a seek or a step is waited for before the run is given up.
constexpr double kMoveSeconds = 5;

enum Observed : std::uint64_t { TimePosition = 1 };
enum Asked : std::uint64_t { TimeAfterSeek = 10 };
// The replies to seeks are numbered from here on, each seek its own.
constexpr std::uint64_t kFirstSeekReply = 1000;

}  // namespace

// What the thread keeps of its libmpv: the render context (made, used and freed on the thread),
// the picture being drawn, and what libmpv has said since the last move began.
class PictureFetcher::Drawer final {
public:
    Drawer(mpv_handle* mpv, const std::atomic<std::uint64_t>& current)
        : m_mpv(mpv), m_current(current) {
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        if (mpv_render_context_create(&m_render, m_mpv, params) < 0) {
            m_render = nullptr;
            return;
        }
        // The callback comes on a thread of libmpv: it only wakes this thread's wait.
        mpv_render_context_set_update_callback(
            m_render,
            [](void* drawer) {
                auto* self = static_cast<Drawer*>(drawer);
                self->m_update.store(true);
                mpv_wakeup(self->m_mpv);
            },
            this);
    }
    ~Drawer() {
        if (m_render == nullptr) return;
        mpv_render_context_set_update_callback(m_render, nullptr, nullptr);
        mpv_render_context_free(m_render);
    }
    Drawer(const Drawer&) = delete;
    Drawer& operator=(const Drawer&) = delete;

    // Runs the frames of the run to the end, each handed to `give`; stops early when another
    // run is asked for or libmpv does not get there.
    template <typename Give>
    void draw(const Run& run, Give give) {
        if (m_render == nullptr) return;
        if (run.path != m_path) {
            m_path = run.path;
            const QByteArray file = run.path.toUtf8();
            begin(true);
            m_loaded = false;
            m_failed = false;
            send({"loadfile", file.constData(), "replace"});
            if (!waitFor(run, [&] { return m_loaded; })) {
                m_path.clear();
                return;
            }
        }
        begin(true);
        m_failed = false;
        const std::string at =
            std::to_string(std::max(0.0, (static_cast<double>(run.first) - 0.5) / run.fps));
        m_seekReply = m_seekReply < kFirstSeekReply ? kFirstSeekReply : m_seekReply + 1;
        const char* seek[] = {"seek", at.c_str(), "absolute+exact", nullptr};
        mpv_command_async(m_mpv, m_seekReply, seek);
        bool stepping = false;
        for (std::int64_t frame = run.first; frame <= run.last; ++frame) {
            if (!waitFor(run, [&] { return m_fresh && m_restarted && landedOn(run, frame); })) {
                return;
            }
            give(frame, m_picture);
            m_picture = QImage();
            if (frame == run.last) return;
            begin(false);
            if (!stepping) {
                double fast = kStepSpeed;
                mpv_set_property_async(m_mpv, 0, "speed", MPV_FORMAT_DOUBLE, &fast);
                stepping = true;
            }
            send({"frame-step"});
        }
    }

private:
    // A move begins: what libmpv said before is of another. A step begins as it is sent (the
    // last move has landed); a seek with libmpv's start of a seek after its answer to the
    // command, since a run given up may have left a seek of its own on the way.
    void begin(bool seek) {
        m_fresh = false;
        m_started = !seek;
        m_answered = false;
        m_restarted = !seek;
        m_seconds = -1;
        m_picture = QImage();
    }

    bool landedOn(const Run& run, std::int64_t frame) const {
        return m_seconds >= 0 && std::llround(m_seconds * run.fps) == frame;
    }

    void send(std::initializer_list<const char*> words) {
        std::vector<const char*> args(words);
        args.push_back(nullptr);
        mpv_command_async(m_mpv, 0, args.data());
    }

    // Handles libmpv's events and draws its new frames until the condition holds; false when
    // another run is asked for, or the move takes too long.
    template <typename Condition>
    bool waitFor(const Run& run, Condition condition) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(kMoveSeconds);
        while (!condition()) {
            if (m_current.load() != run.number || std::chrono::steady_clock::now() > until) {
                return false;
            }
            handle(mpv_wait_event(m_mpv, 0.05));
            for (mpv_event* e = mpv_wait_event(m_mpv, 0); e->event_id != MPV_EVENT_NONE;
                 e = mpv_wait_event(m_mpv, 0)) {
                handle(e);
            }
            if (m_failed) return false;
            if (m_update.exchange(false) &&
                (mpv_render_context_update(m_render) & MPV_RENDER_UPDATE_FRAME) != 0) {
                drawInto(run);
            }
        }
        return true;
    }

    void handle(mpv_event* event) {
        switch (event->event_id) {
            case MPV_EVENT_FILE_LOADED:
                m_loaded = true;
                break;
            case MPV_EVENT_COMMAND_REPLY:
                if (event->reply_userdata != m_seekReply) break;
                m_answered = event->error >= 0;
                m_failed = event->error < 0;
                break;
            case MPV_EVENT_SEEK:
                m_seeking = true;
                if (m_answered) m_started = true;
                break;
            case MPV_EVENT_PLAYBACK_RESTART:
                m_seeking = false;
                if (!m_started) break;
                m_restarted = true;
                mpv_get_property_async(m_mpv, TimeAfterSeek, "time-pos", MPV_FORMAT_DOUBLE);
                break;
            case MPV_EVENT_END_FILE:
                if (static_cast<mpv_event_end_file*>(event->data)->reason ==
                    MPV_END_FILE_REASON_ERROR) {
                    m_failed = true;
                }
                break;
            case MPV_EVENT_GET_PROPERTY_REPLY:
            case MPV_EVENT_PROPERTY_CHANGE: {
                const auto* property = static_cast<mpv_event_property*>(event->data);
                if (event->error >= 0 && property->format == MPV_FORMAT_DOUBLE && !m_seeking &&
                    m_restarted) {
                    m_seconds = *static_cast<double*>(property->data);
                }
                break;
            }
            default:
                break;
        }
    }

    // Draws libmpv's next frame into the picture of the move; a new frame (not the last one
    // drawn again) is the frame the move lands on.
    void drawInto(const Run& run) {
        if (m_picture.size() != run.pixels) {
            m_picture = QImage(run.pixels, QImage::Format_RGB32);
            m_picture.setDevicePixelRatio(run.pixelRatio);
        }
        const bool fresh = DrawNextFrame(m_render, m_picture);
        if (fresh && m_started) m_fresh = true;
    }

    mpv_handle* m_mpv;
    const std::atomic<std::uint64_t>& m_current;
    mpv_render_context* m_render = nullptr;
    std::atomic<bool> m_update{false};
    QString m_path;
    bool m_loaded = false;
    // The file could not be played, or libmpv refused the seek.
    bool m_failed = false;
    bool m_seeking = false;
    std::uint64_t m_seekReply = 0;
    bool m_answered = false;
    bool m_started = false;
    bool m_restarted = false;
    bool m_fresh = false;
    double m_seconds = -1;
    QImage m_picture;
};

PictureFetcher::PictureFetcher(QObject* parent) : QObject(parent) {
    std::setlocale(LC_NUMERIC, "C");
    m_mpv = mpv_create();
    if (m_mpv == nullptr) return;
    for (const auto& [name, value] : kMpvOptions) mpv_set_option_string(m_mpv, name, value);
    if (mpv_initialize(m_mpv) < 0) {
        mpv_terminate_destroy(m_mpv);
        m_mpv = nullptr;
        return;
    }
    mpv_observe_property(m_mpv, TimePosition, "time-pos", MPV_FORMAT_DOUBLE);
    m_thread = std::thread([this] { work(); });
}

PictureFetcher::~PictureFetcher() {
    if (m_mpv == nullptr) return;
    {
        std::lock_guard lock(m_lock);
        m_ending = true;
    }
    ++m_current;
    m_wake.notify_all();
    mpv_wakeup(m_mpv);
    m_thread.join();
    mpv_terminate_destroy(m_mpv);
}

std::uint64_t PictureFetcher::fetch(const QString& path, double fps, QSize pixels, qreal pixelRatio,
                                    std::int64_t first, std::int64_t last) {
    if (m_mpv == nullptr || fps <= 0 || pixels.isEmpty() || first > last) return 0;
    std::uint64_t number = 0;
    {
        std::lock_guard lock(m_lock);
        number = ++m_current;
        m_asked = Run{number, path, fps, pixels, pixelRatio, first, last};
    }
    m_wake.notify_all();
    mpv_wakeup(m_mpv);
    return number;
}

void PictureFetcher::stop() {
    if (m_mpv == nullptr) return;
    {
        std::lock_guard lock(m_lock);
        ++m_current;
        m_asked.reset();
    }
    mpv_wakeup(m_mpv);
}

void PictureFetcher::work() {
    Drawer drawer(m_mpv, m_current);
    while (true) {
        Run run;
        {
            std::unique_lock lock(m_lock);
            m_wake.wait(lock, [this] { return m_ending || m_asked.has_value(); });
            if (m_ending) return;
            run = *m_asked;
            m_asked.reset();
        }
        drawer.draw(run, [&](std::int64_t frame, const QImage& picture) {
            QMetaObject::invokeMethod(
                this,
                [this, number = run.number, frame, picture] {
                    emit fetched(number, frame, picture);
                },
                Qt::QueuedConnection);
        });
    }
}
