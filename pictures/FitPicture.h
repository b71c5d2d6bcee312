// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pictures/FitGeometry.h"

class PictureHolder;
namespace toolkit {
class PictureBox;
}

// Fits the holder's picture into the box: clears the box to its background and draws the whole
// picture there, keeping the aspect, width and height it used in the three places given.
void FitPicture(const PictureHolder& holder, toolkit::PictureBox& target, float& aspect,
                float& width, float& height);
