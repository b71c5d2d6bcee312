#pragma once
// What the pictures folder makes public.

#include "pictures/BrowserPanes.h"
#include "pictures/ExtraPics.h"
#include "pictures/FitPicture.h"
#include "pictures/Illustrations.h"
#include "pictures/OpenExtraPics.h"
#include "pictures/OpenPictureFile.h"
#include "pictures/PicturePanes.h"
#include "pictures/PictureShow.h"
#include "pictures/Video.h"
