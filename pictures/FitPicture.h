#pragma once

#include <QSizeF>

class PictureBox;
class PictureHolder;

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

// Fits the holder's picture into the box: clears the box to its background and draws the whole
// picture there, keeping the aspect, width and height it used in the three places given.
void FitPicture(const PictureHolder& holder, PictureBox& target, float& aspect, float& width,
                float& height);
