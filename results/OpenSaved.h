// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "results/SavedAssessment.h"
#include "toolkit/Drives.h"
#include "toolkit/FolderWait.h"

namespace saved {

// What opening a saved assessment for the window found.
struct OpenedForWindow {
    // False when the file's folder did not answer and the assessor stopped waiting for it;
    // outcome.message then says so, and nothing was read.
    bool answered = true;
    OpenOutcome outcome;
    // Whether a file stands at the task picture's path, and at each extra picture's path, now:
    // asked of the file system by the path's own bytes, so a name that is not valid UTF-8 is
    // found as well as any other.
    bool taskPictureThere = false;
    std::vector<bool> extraPicturesThere;
    // The same for each of the assessment's videos, in their order; a video kept without a path
    // (its marks alone) counts as there, since nothing of it can be missed.
    std::vector<bool> videosThere;
};

// Reads the saved assessment at path (see ReadSavedAssessment) and looks for its pictures and
// videos, all
// off the window's thread, as every file-system call made for the window is: the gate runs just
// before, with the path, and a folder that does not answer gets the busy cursor and then the box
// naming the file's folder with Cancel (toolkit::waitForFolder).
OpenedForWindow ReadSavedForWindow(const QString& path, const toolkit::FileCallGate& gate,
                                   toolkit::FolderWait wait = {});

}  // namespace saved
