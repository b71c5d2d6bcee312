// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/PictureCache.h"

namespace {

std::size_t bytesOf(const QImage& picture) {
    return static_cast<std::size_t>(picture.sizeInBytes());
}

// How far a frame is from another, as a count of frames.
std::uint64_t distance(std::int64_t a, std::int64_t b) {
    return a > b ? static_cast<std::uint64_t>(a - b) : static_cast<std::uint64_t>(b - a);
}

}  // namespace

PictureCache::PictureCache(std::size_t budgetBytes, std::size_t mostPictures)
    : m_budgetBytes(budgetBytes), m_mostPictures(mostPictures) {}

void PictureCache::keep(std::int64_t frame, const QImage& picture, std::int64_t onView) {
    if (picture.isNull()) return;
    if (const auto kept = m_pictures.find(frame); kept != m_pictures.end()) {
        m_bytes -= bytesOf(kept->second);
        m_pictures.erase(kept);
    }
    m_pictures.emplace(frame, picture);
    m_bytes += bytesOf(picture);
    // The frames are in order: the one farthest from the frame on view is the first or the last.
    while (m_pictures.size() > 1 &&
           (m_pictures.size() > m_mostPictures || m_bytes > m_budgetBytes)) {
        const auto first = m_pictures.begin();
        const auto last = std::prev(m_pictures.end());
        const auto farthest =
            distance(first->first, onView) > distance(last->first, onView) ? first : last;
        m_bytes -= bytesOf(farthest->second);
        m_pictures.erase(farthest);
    }
}

const QImage* PictureCache::find(std::int64_t frame, QSize size) const {
    const auto kept = m_pictures.find(frame);
    if (kept == m_pictures.end() || kept->second.size() != size) return nullptr;
    return &kept->second;
}

void PictureCache::clear() {
    m_pictures.clear();
    m_bytes = 0;
}

std::vector<std::int64_t> PictureCache::frames() const {
    std::vector<std::int64_t> frames;
    frames.reserve(m_pictures.size());
    for (const auto& [frame, picture] : m_pictures) frames.push_back(frame);
    return frames;
}
