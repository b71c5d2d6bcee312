// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSizeF>

// Where a picture goes in a box: its width-to-height ratio, the size it is drawn at and its
// top-left corner, all in twips and single precision.
struct FitPlacement {
    float aspect = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
};

// The fit of a picture of the given natural size into a box of the given inner size: as large as
// the box allows without distortion, enlarged as well as reduced, centred in the other direction.
// Every intermediate result is kept in single precision.
FitPlacement FitGeometry(QSizeF holderTwips, QSizeF targetTwips);
