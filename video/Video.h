// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the video folder makes public.

#include "video/MarkTimeLine.h"
#include "video/PictureCache.h"
#include "video/VideoController.h"
#include "video/VideoPlayer.h"
#include "video/VideoView.h"
