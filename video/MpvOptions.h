// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The options every libmpv of the program runs with: drawn only through the render API, no
// hardware decoding (so that a frame is the same on every machine), no sound (the counting is
// done by eye, and no sound device is needed), exact seeks, a file kept open at its end, and
// nothing of the user's mpv configuration, keys or scripts. The player's view and the one that
// draws frames ahead for it run with the same, so that both draw a frame alike.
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
