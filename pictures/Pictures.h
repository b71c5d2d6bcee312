// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the pictures folder makes public.

#include "pictures/ExtraPics.h"
#include "pictures/FitGeometry.h"
#include "pictures/FitPicture.h"
#include "pictures/Illustrations.h"
#include "pictures/PictureController.h"
#include "pictures/PictureOpenScreen.h"
#include "pictures/PicturePanes.h"
#include "pictures/PictureShow.h"
#include "pictures/Video.h"
