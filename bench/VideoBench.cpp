// SPDX-License-Identifier: GPL-3.0-or-later
// The video player's benchmarks: a frame step and a step back on a 1080p clip (the step back
// over frames just stepped through, at once after an exact seek, and after half a second at rest
// there), and opening a one-hour
// 1080p clip to its first frame, each beside the same work done by libmpv alone (a
// bare handle drawing through the same software render API into a plain buffer of the same
// size, with no widget around it), measured in the same run.

#include "bench/VideoBench.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/Toolkit.h"
#include "video/VideoPlayer.h"
#include "video/VideoView.h"

namespace {

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Says so when a wait ran out: the figure after it is not to be trusted.
void must(bool done, const char* what) {
    if (!done) std::printf("video: waiting for %s ran out\n", what);
}

void line(const char* what, double figure, double baseline, const char* note) {
    std::printf("%-58s %10.3f ms  baseline %10.3f ms  ratio %6.2f %s\n", what, figure, baseline,
                baseline > 0 ? figure / baseline : 0.0, note);
}

bool ffmpeg(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("ffmpeg"),
               QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} +
                   arguments);
    return tool.waitForFinished(1800000) && tool.exitCode() == 0;
}

// Waits for the condition, handling events; false after a minute.
bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > 10000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// libmpv alone: the same options as the player, the same render API, a plain buffer.
class BareMpv final {
public:
    BareMpv(int width, int height) : m_width(width), m_height(height) {
        std::setlocale(LC_NUMERIC, "C");
        m_mpv = mpv_create();
        const char* options[][2] = {{"vo", "libmpv"},        {"hwdec", "no"},    {"aid", "no"},
                                    {"sid", "no"},           {"osd-level", "0"}, {"hr-seek", "yes"},
                                    {"keep-open", "always"}, {"idle", "yes"},    {"pause", "yes"},
                                    {"config", "no"},        {"sw-fast", "yes"}};
        for (const auto& [name, value] : options) mpv_set_option_string(m_mpv, name, value);
        mpv_initialize(m_mpv);
        mpv_observe_property(m_mpv, 1, "time-pos", MPV_FORMAT_DOUBLE);
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
            {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_context_create(&m_render, m_mpv, params);
        mpv_render_context_set_update_callback(
            m_render, [](void* ready) { static_cast<std::atomic<bool>*>(ready)->store(true); },
            &m_ready);
        m_stride = static_cast<std::size_t>(width) * 4;
        m_pixels.resize(m_stride * static_cast<std::size_t>(height));
    }
    ~BareMpv() {
        mpv_render_context_free(m_render);
        mpv_terminate_destroy(m_mpv);
    }
    BareMpv(const BareMpv&) = delete;
    BareMpv& operator=(const BareMpv&) = delete;

    void command(std::vector<const char*> words) {
        words.push_back(nullptr);
        mpv_command(m_mpv, words.data());
    }

    // Draws each new frame as it comes, until the frame on view is that one (as the player, it
    // takes the time of a seek's target for no frame until playback restarts where it landed).
    bool drawUntil(std::int64_t frame, double fps) {
        QElapsedTimer t;
        t.start();
        bool drawn = false;
        while (t.elapsed() < 10000) {
            for (mpv_event* e = mpv_wait_event(m_mpv, 0); e->event_id != MPV_EVENT_NONE;
                 e = mpv_wait_event(m_mpv, 0)) {
                if (e->event_id == MPV_EVENT_SEEK) m_seeking = true;
                if (e->event_id == MPV_EVENT_PLAYBACK_RESTART) m_seeking = false;
                if (e->event_id == MPV_EVENT_PROPERTY_CHANGE) {
                    const auto* p = static_cast<mpv_event_property*>(e->data);
                    if (p->format == MPV_FORMAT_DOUBLE && !m_seeking) {
                        m_seconds = *static_cast<double*>(p->data);
                    }
                }
            }
            if (m_ready.exchange(false) &&
                (mpv_render_context_update(m_render) & MPV_RENDER_UPDATE_FRAME) != 0) {
                int size[2] = {m_width, m_height};
                int noWait = 0;
                mpv_render_param params[] = {
                    {MPV_RENDER_PARAM_SW_SIZE, size},
                    {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("bgr0")},
                    {MPV_RENDER_PARAM_SW_STRIDE, &m_stride},
                    {MPV_RENDER_PARAM_SW_POINTER, m_pixels.data()},
                    {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &noWait},
                    {MPV_RENDER_PARAM_INVALID, nullptr}};
                mpv_render_context_render(m_render, params);
                drawn = true;
            }
            if (drawn && !m_seeking && m_seconds >= 0 && std::llround(m_seconds * fps) == frame) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

private:
    mpv_handle* m_mpv = nullptr;
    mpv_render_context* m_render = nullptr;
    std::atomic<bool> m_ready{false};
    bool m_seeking = false;
    double m_seconds = -1;
    int m_width, m_height;
    std::size_t m_stride;
    std::vector<unsigned char> m_pixels;
};

}  // namespace

void BenchVideo() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        std::printf("video: ffmpeg is not installed; the video benchmarks are left out\n");
        return;
    }
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("1080p.mp4"));
    if (!ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                 QStringLiteral("testsrc2=s=1920x1080:r=25:d=10"), QStringLiteral("-c:v"),
                 QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("veryfast"),
                 QStringLiteral("-g"), QStringLiteral("50"), QStringLiteral("-pix_fmt"),
                 QStringLiteral("yuv420p"), clip})) {
        std::printf("video: ffmpeg could not make the 1080p clip\n");
        return;
    }

    VideoPlayer player;
    toolkit::showModeless(&player);
    VideoView& view = player.view();
    if (!view.available()) {
        std::printf("video: libmpv cannot run here (%s)\n", qPrintable(view.unavailableReason()));
        return;
    }
    player.showVideo(QStringLiteral("Task 1"), clip, 0, {});
    if (!waitFor([&] { return view.isOpen() && view.picturesDrawn() > 0; })) {
        std::printf("video: the player did not open the clip\n");
        return;
    }
    const QSize pixels = view.picture().size();

    // 1. Twenty steps forward from frame 100 and twenty back, each to the frame drawn: first by
    // the player, then by libmpv alone on the same clip.
    std::vector<double> forward, forwardBare, back, backBare;
    view.seekToFrame(100);
    must(waitFor([&] { return view.frame() == 100; }), "the player's seek");
    const auto timeStep = [&](bool ahead, std::int64_t target) {
        QElapsedTimer t;
        t.start();
        const std::int64_t drawn = view.picturesDrawn();
        if (ahead) {
            view.stepForward();
        } else {
            view.stepBack();
        }
        must(waitFor([&] { return view.frame() == target && view.picturesDrawn() > drawn; }),
             "the player's step");
        QCoreApplication::processEvents();
        return t.nsecsElapsed() / 1e6;
    };
    for (int i = 0; i < 20; ++i) forward.push_back(timeStep(true, 101 + i));
    for (int i = 0; i < 20; ++i) back.push_back(timeStep(false, 119 - i));
    // 2. A step back just after an exact seek, with nothing shown before it near: twenty seeks to
    // frames five apart, none of them or the frame before them on view earlier in the run, each
    // followed at once by the step back.
    std::vector<double> backCold, backColdBare;
    const auto coldFrame = [](int i) { return std::int64_t{130} + 5 * i; };
    for (int i = 0; i < 20; ++i) {
        const std::int64_t drawn = view.picturesDrawn();
        view.seekToFrame(coldFrame(i));
        must(waitFor([&] { return view.frame() == coldFrame(i) && view.picturesDrawn() > drawn; }),
             "the player's seek");
        backCold.push_back(timeStep(false, coldFrame(i) - 1));
    }
    // 3. The same after half a second at rest on the frame sought, as when the assessor looks
    // before stepping back: twenty other frames, none of them near one on view before.
    std::vector<double> backRested, backRestedBare;
    const auto restedFrame = [](int i) { return std::int64_t{10} + 4 * i; };
    const auto rest = [] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    for (int i = 0; i < 20; ++i) {
        const std::int64_t drawn = view.picturesDrawn();
        view.seekToFrame(restedFrame(i));
        must(
            waitFor([&] { return view.frame() == restedFrame(i) && view.picturesDrawn() > drawn; }),
            "the player's seek");
        rest();
        backRested.push_back(timeStep(false, restedFrame(i) - 1));
    }

    {
        BareMpv bare(pixels.width(), pixels.height());
        const QByteArray file = clip.toUtf8();
        bare.command({"loadfile", file.constData(), "replace"});
        must(bare.drawUntil(0, 25), "the bare handle's first frame");
        const std::string at = std::to_string(99.5 / 25.0);
        bare.command({"seek", at.c_str(), "absolute+exact"});
        must(bare.drawUntil(100, 25), "the bare handle's seek");
        const auto timeBare = [&](bool ahead, std::int64_t target) {
            QElapsedTimer t;
            t.start();
            bare.command({ahead ? "frame-step" : "frame-back-step"});
            must(bare.drawUntil(target, 25), "the bare handle's step");
            return t.nsecsElapsed() / 1e6;
        };
        for (int i = 0; i < 20; ++i) forwardBare.push_back(timeBare(true, 101 + i));
        for (int i = 0; i < 20; ++i) backBare.push_back(timeBare(false, 119 - i));
        for (int i = 0; i < 20; ++i) {
            const std::string to = std::to_string((coldFrame(i) - 0.5) / 25.0);
            bare.command({"seek", to.c_str(), "absolute+exact"});
            must(bare.drawUntil(coldFrame(i), 25), "the bare handle's seek");
            backColdBare.push_back(timeBare(false, coldFrame(i) - 1));
        }
        for (int i = 0; i < 20; ++i) {
            const std::string to = std::to_string((restedFrame(i) - 0.5) / 25.0);
            bare.command({"seek", to.c_str(), "absolute+exact"});
            must(bare.drawUntil(restedFrame(i), 25), "the bare handle's seek");
            rest();
            backRestedBare.push_back(timeBare(false, restedFrame(i) - 1));
        }
    }
    std::printf(
        "video: a step is drawn at %dx%d from a 1920x1080 clip; target: shown within one "
        "frame time at 25 fps, 40 ms\n",
        pixels.width(), pixels.height());
    line("video: a frame step forward, to the frame drawn (median)", median(forward),
         median(forwardBare),
         median(forward) <= 40 ? "(target <= 40 ms) ok" : "(target <= 40 ms) MISSED");
    line("video: a frame step back, to the frame drawn (median)", median(back), median(backBare),
         median(back) <= 40 ? "(target <= 40 ms) ok" : "(target <= 40 ms) MISSED");
    line("video: a frame step back just after an exact seek (median)", median(backCold),
         median(backColdBare),
         median(backCold) <= 40 ? "(target <= 40 ms) ok" : "(target <= 40 ms) MISSED");
    line("video: a frame step back after 0.5 s at rest (median)", median(backRested),
         median(backRestedBare),
         median(backRested) <= 40 ? "(target <= 40 ms) ok" : "(target <= 40 ms) MISSED");

    // 4. A one-hour clip: the ten seconds joined 360 times without encoding again.
    const QString list = dir.filePath(QStringLiteral("hour.txt"));
    {
        QFile out(list);
        out.open(QIODevice::WriteOnly);
        QTextStream text(&out);
        for (int i = 0; i < 360; ++i) text << "file '" << clip << "'\n";
    }
    const QString hour = dir.filePath(QStringLiteral("hour.mp4"));
    if (!ffmpeg({QStringLiteral("-f"), QStringLiteral("concat"), QStringLiteral("-safe"),
                 QStringLiteral("0"), QStringLiteral("-i"), list, QStringLiteral("-c"),
                 QStringLiteral("copy"), hour})) {
        std::printf("video: ffmpeg could not make the one-hour clip\n");
        return;
    }
    std::vector<double> opening, openingBare;
    const QByteArray hourFile = hour.toUtf8();
    for (int i = 0; i < 5; ++i) {
        player.showVideo(QStringLiteral("Task 1"), QString(), 0, {});
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        const std::int64_t drawn = view.picturesDrawn();
        player.showVideo(QStringLiteral("Task 1"), hour, 0, {});
        must(waitFor([&] { return view.isOpen() && view.picturesDrawn() > drawn; }),
             "the player's first frame");
        QCoreApplication::processEvents();
        opening.push_back(t.nsecsElapsed() / 1e6);
    }
    for (int i = 0; i < 5; ++i) {
        BareMpv bare(pixels.width(), pixels.height());
        QElapsedTimer t;
        t.start();
        bare.command({"loadfile", hourFile.constData(), "replace"});
        must(bare.drawUntil(0, 25), "the bare handle's first frame");
        openingBare.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("video: the one-hour clip has %lld frames\n",
                static_cast<long long>(view.frameCount()));
    line("video: open a one-hour 1080p clip to its first frame", median(opening),
         median(openingBare), "(target: ratio <= 1.30)");
}
