// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// The pictures of a video's frames as drawn on view, kept by frame number within a budget of
// memory and of pictures, so that a step onto a frame seen a moment ago is shown at once rather
// than decoded again from the key frame before it.
//
// When one more picture would pass either budget, the kept ones farthest from the frame on view
// go first: what stays is a window around the place the assessor works on, the frames behind and
// ahead alike.
class PictureCache final {
public:
    // At most `mostPictures` pictures, together at most `budgetBytes` of pixels (one picture is
    // kept even when it alone is larger).
    PictureCache(std::size_t budgetBytes, std::size_t mostPictures);
    Q_DISABLE_COPY_MOVE(PictureCache)

    // Keeps the picture of the frame (replacing one kept before), then gives up pictures farthest
    // from `onView` until both budgets hold.
    void keep(std::int64_t frame, const QImage& picture, std::int64_t onView);
    // The picture kept for the frame, or null when none is kept or it was drawn at another size
    // than the one asked for (a picture of another size is never shown for a frame).
    const QImage* find(std::int64_t frame, QSize size) const;
    // Gives up every picture: another file, another size, or none on view.
    void clear();

    // The frames kept, in order, and the bytes their pictures take.
    std::vector<std::int64_t> frames() const;
    std::size_t bytes() const { return m_bytes; }

private:
    std::size_t m_budgetBytes;
    std::size_t m_mostPictures;
    std::map<std::int64_t, QImage> m_pictures;
    std::size_t m_bytes = 0;
};
