// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Short video clips made at test time with ffmpeg, each frame showing its own number in binary:
// ten upright stripes, the leftmost the lowest bit, white for 1 and black for 0, so that the
// frame on view can be read back from the picture drawn.

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>

namespace testkit {

inline constexpr int kStripes = 10;

// A mark made by its key on a frame of a numbered clip.
struct KeyedMark {
    std::int64_t frame;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Two cycles of a clip at 25 frames a second, marked by the player's keys: cycles start at frames
// 0, 40 and 80 (1.6 s each); the left arm acts at 5, 10 and 45, the right at 12; the left arm's
// posture region (of the joint chosen) runs from 0 to 40.
inline constexpr KeyedMark kTwoCycles[] = {
    {0, Qt::Key_C},
    {0, Qt::Key_L, Qt::ShiftModifier},
    {5, Qt::Key_L},
    {10, Qt::Key_L},
    {12, Qt::Key_R},
    {40, Qt::Key_C},
    {40, Qt::Key_L, Qt::ShiftModifier},
    {45, Qt::Key_L},
    {80, Qt::Key_C},
};

// True when ffmpeg can be run here.
inline bool haveFfmpeg() {
    return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
}

// Runs ffmpeg with the arguments; true when it succeeded.
inline bool runFfmpeg(const QStringList& arguments) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} +
                     arguments);
    return ffmpeg.waitForFinished(600000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

// A clip of that size, frame rate and length with its frame numbers drawn as stripes, H.264
// with a key frame every `keyEvery` frames; its first frame shows `firstNumber`, the next one
// more, and so on (so that two clips tell apart on view). False when it could not be made.
inline bool makeNumberedClip(const QString& path, int width, int height, int fps, double seconds,
                             int keyEvery = 12, int firstNumber = 0) {
    return runFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("color=c=black:s=%1x%2:r=%3:d=%4")
                          .arg(width)
                          .arg(height)
                          .arg(fps)
                          .arg(seconds),
                      QStringLiteral("-vf"),
                      QStringLiteral("geq=lum='if(bitand(N+%2,pow(2,floor(X*%1/W))),235,16)':"
                                     "cb=128:cr=128")
                          .arg(kStripes)
                          .arg(firstNumber),
                      QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-g"),
                      QString::number(keyEvery), QStringLiteral("-pix_fmt"),
                      QStringLiteral("yuv420p"), path});
}

// The frame number a picture of a numbered clip shows, with the clip fitted into the picture
// without distortion and centred (black bars beside or above it); -1 for an empty picture.
inline std::int64_t numberShown(const QImage& picture, int clipWidth, int clipHeight) {
    if (picture.isNull()) return -1;
    const double scale =
        std::min(picture.width() / double(clipWidth), picture.height() / double(clipHeight));
    const double shownWidth = clipWidth * scale;
    const double left = (picture.width() - shownWidth) / 2;
    const int y = picture.height() / 2;
    std::int64_t number = 0;
    for (int bit = 0; bit < kStripes; ++bit) {
        const int x = static_cast<int>(left + (bit + 0.5) * shownWidth / kStripes);
        if (qGray(picture.pixel(x, y)) > 128) number |= std::int64_t{1} << bit;
    }
    return number;
}

}  // namespace testkit
