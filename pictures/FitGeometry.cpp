// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/FitGeometry.h"

FitPlacement FitGeometry(QSizeF holderTwips, QSizeF targetTwips) {
    // Each assignment to a float rounds the result to the nearest single-precision value.
    const float holderWidth = static_cast<float>(holderTwips.width());
    const float holderHeight = static_cast<float>(holderTwips.height());
    const float boxWidth = static_cast<float>(targetTwips.width());
    const float boxHeight = static_cast<float>(targetTwips.height());

    FitPlacement place;
    place.aspect = holderWidth / holderHeight;
    place.width = boxWidth;
    place.height = boxHeight;
    const float boxAspect = place.width / place.height;
    if (boxAspect > place.aspect) {
        place.width = place.height * place.aspect;
    } else {
        place.height = place.width / place.aspect;
    }
    place.x = (boxWidth - place.width) / 2.0f;
    place.y = (boxHeight - place.height) / 2.0f;
    return place;
}
