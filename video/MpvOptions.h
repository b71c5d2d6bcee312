// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mpv/render.h>

#include <QImage>
#include <cstddef>

// What every libmpv of the program shares: the options it runs with and the drawing of a frame.
//
// The options: drawn only through the render API, no hardware decoding (so that a frame is the
// same on every machine), no sound (the counting is done by eye, and no sound device is needed),
// exact seeks, a file kept open at its end, and nothing of the user's mpv configuration, keys or
// scripts. The player's view and the one that draws frames ahead for it run with the same, so that
// both draw a frame alike.
inline constexpr const char* kMpvOptions[][2] = {
    {"vo", "libmpv"},
    {"hwdec", "no"},
    {"aid", "no"},
    {"sid", "no"},
    {"osd-level", "0"},
    {"hr-seek", "yes"},
    {"hr-seek-framedrop", "no"},
    {"keep-open", "always"},
    {"idle", "yes"},
    {"pause", "yes"},
    {"config", "no"},
    {"load-scripts", "no"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"osc", "no"},
    {"ytdl", "no"},
    {"terminal", "no"},
    {"sw-fast", "yes"},
    // Every frame is shown: a late frame is shown late rather than left out.
    {"framedrop", "no"},
    // Frames are handed to the render API when they are due, not up to 50 ms before (libmpv's
    // default, for outputs that wait to present them): the view draws a frame the moment it has
    // it, and a step's frame then comes in a few milliseconds rather than about a frame time.
    {"video-timing-offset", "0"},
};

// Draws libmpv's next frame into the image, whose size it takes, at once rather than at the time
// the frame would be due in playback, so a step shows as soon as libmpv has its frame. True when
// the frame is a new one, false when libmpv drew the last one again. Format_RGB32 keeps blue,
// green, red and a filler byte, in that order in memory, on the little-endian machines the
// program is built for. Only the thread that draws may take libmpv's next frame, so what libmpv
// says of it holds until it is drawn.
inline bool DrawNextFrame(mpv_render_context* render, QImage& image) {
    mpv_render_frame_info next{};
    mpv_render_param info = {MPV_RENDER_PARAM_NEXT_FRAME_INFO, &next};
    mpv_render_context_get_info(render, info);
    const bool fresh = (next.flags & MPV_RENDER_FRAME_INFO_PRESENT) != 0 &&
                       (next.flags & MPV_RENDER_FRAME_INFO_REDRAW) == 0;
    int size[2] = {image.width(), image.height()};
    int noWait = 0;
    std::size_t stride = static_cast<std::size_t>(image.bytesPerLine());
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, size},
        {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("bgr0")},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, image.bits()},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &noWait},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(render, params);
    return fresh;
}
