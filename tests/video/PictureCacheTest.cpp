// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdint>
#include <vector>

#include "video/PictureCache.h"

namespace {

// Checks the picture cache by itself, with small solid-colour images in place of video frames. The
// first test replays a table of keep() calls into a fresh cache per row, then compares the frames
// left, the byte total and the pixels found. The second covers lookups that must miss, an empty
// picture and clearing.
constexpr QSize kSize(10, 10);
// One picture of kSize in Format_RGB32.
constexpr std::size_t kPictureBytes = 10 * 10 * 4;

// A picture of kSize whose pixels tell the frame it stands for.
QImage pictureOf(std::int64_t frame) {
    QImage picture(kSize, QImage::Format_RGB32);
    // The frame number becomes the colour's low 24 bits, so frame 7 is 0x000007; numbers from 2^24
    // up would no longer be distinct.
    picture.fill(QColor::fromRgb(static_cast<QRgb>(frame)));
    return picture;
}

TEST(PictureCacheTest, KeepsAWindowAroundTheFrameOnViewWithinItsBudgets) {
    struct Kept {
        std::int64_t frame;
        std::int64_t onView;
    };
    // The frames expected are in ascending order, since the vectors are compared element by
    // element. In the row with 20 on view, keeping 19 makes four pictures for a count of 3, and
    // frame 1, 19 away from 20, goes.
    const struct {
        const char* what;
        std::size_t budgetBytes;
        std::size_t mostPictures;
        std::vector<Kept> kept;
        std::vector<std::int64_t> frames;
    } cases[] = {
        {"within both budgets every picture stays",
         10 * kPictureBytes,
         10,
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}},
         {1, 2, 3, 4, 5}},
        {"stepping forward past the count gives up the frames farthest behind",
         10 * kPictureBytes,
         3,
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}},
         {3, 4, 5}},
        {"stepping back past the count gives up the frames farthest ahead",
         10 * kPictureBytes,
         3,
         {{10, 10}, {11, 11}, {12, 12}, {9, 9}, {8, 8}},
         {8, 9, 10}},
        {"the window follows the frame on view, not the order of keeping",
         10 * kPictureBytes,
         3,
         {{20, 20}, {1, 20}, {21, 20}, {19, 20}},
         {19, 20, 21}},
        {"the bytes are a budget of their own",
         2 * kPictureBytes,
         10,
         {{1, 1}, {2, 2}, {3, 3}},
         {2, 3}},
        {"a frame kept again takes the place of its earlier picture",
         10 * kPictureBytes,
         3,
         {{1, 1}, {2, 2}, {1, 1}, {2, 2}},
         {1, 2}},
        {"one picture larger than the budget is kept alone",
         kPictureBytes / 2,
         10,
         {{1, 1}, {2, 2}},
         {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PictureCache cache(c.budgetBytes, c.mostPictures);
        for (const Kept& k : c.kept) cache.keep(k.frame, pictureOf(k.frame), k.onView);
        EXPECT_EQ(cache.frames(), c.frames);
        // Catches a replaced picture still being counted: keeping 1, 2, 1, 2 must total 800 bytes,
        // not 1600.
        EXPECT_EQ(cache.bytes(), c.frames.size() * kPictureBytes);
        for (const std::int64_t frame : c.frames) {
            const QImage* found = cache.find(frame, kSize);
            ASSERT_NE(found, nullptr) << frame;
            // The mask drops the alpha byte, which an RGB32 pixel reads back as 0xff.
            EXPECT_EQ(found->pixel(0, 0) & 0xffffff, static_cast<QRgb>(frame)) << frame;
        }
    }
}

TEST(PictureCacheTest, GivesNoPictureOfAnotherSizeAndForgetsAllWhenCleared) {
    PictureCache cache(10 * kPictureBytes, 10);
    cache.keep(7, pictureOf(7), 7);
    EXPECT_NE(cache.find(7, kSize), nullptr);
    EXPECT_EQ(cache.find(8, kSize), nullptr);
    EXPECT_EQ(cache.find(7, QSize(20, 10)), nullptr);
    // An empty picture must neither add frame 8 nor push out frame 7.
    cache.keep(8, QImage(), 8);
    EXPECT_EQ(cache.frames(), std::vector<std::int64_t>{7});
    cache.clear();
    EXPECT_EQ(cache.find(7, kSize), nullptr);
    EXPECT_TRUE(cache.frames().empty());
    EXPECT_EQ(cache.bytes(), 0u);
}

}  // namespace
