// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "pictures/PictureShow.h"

struct AssessmentState;
class ExtraPics;
class PictureOpenScreen;
namespace toolkit {
class Desktop;
class PictureBox;
}  // namespace toolkit

// What the picture screens' clicks do. The screens (the two picture-open screens and the
// viewer) only show and emit; the flow passes each click here with the screens it concerns.
// The controller holds the pictures on their way to a box, reads and fits them, keeps the
// state's picture values and the count of extra pictures, and starts the media player.
class PictureController final : public QObject {
    Q_OBJECT

public:
    PictureController(AssessmentState& state, toolkit::Desktop& desktop, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PictureController)

    // Open on the task picture's screen: shows the chosen file fitted in the checklist's picture
    // area and leaves the screen. A file that cannot be shown is reported and leaves the picture
    // that was there, and the screen stays for another choice.
    void openTaskPicture(PictureOpenScreen& screen, toolkit::PictureBox& area);
    // Exit on the task picture's screen: redraws the file chosen last into the area (the values
    // of the last Open stay as they are, and so does whether the area is visible) and leaves.
    void leaveTaskPicture(PictureOpenScreen& screen, toolkit::PictureBox& area);
    // Open on the extra pictures' screen: puts the chosen file into the viewer's next free box,
    // counts it and shows the viewer; after four it says that no more fit.
    void openExtraPicture(PictureOpenScreen& screen, ExtraPics& viewer);
    // The pictures of an opened assessment, loaded again as Open loads them but without a
    // picture-open screen: the task picture into the checklist's area, each extra picture into
    // the viewer's next free box (the viewer stays hidden). A file that cannot be shown is
    // reported and leaves the area or box as it was.
    void reloadTaskPicture(const QString& path, toolkit::PictureBox& area);
    void reloadExtraPicture(const QString& path, ExtraPics& viewer);
    // Exit on the extra pictures' screen, and Close on the viewer.
    void leave(QWidget& screen);
    // View Extra Pictures on the checklist screen: shows the viewer once a picture is loaded,
    // and otherwise says that none is.
    void viewExtraPictures(ExtraPics& viewer);
    // Play Video on the checklist screen: starts one more media player (see Video.h).
    void playVideo();

    // The holders of the task picture and of the extra pictures.
    PictureShow& show() { return m_show; }

private:
    // Reads the file last chosen (the state's PicturePath) into the area or the viewer's next
    // box; false, after the message, when it cannot be shown.
    bool showTaskPicture(toolkit::PictureBox& area);
    bool showExtraPicture(ExtraPics& viewer);

    AssessmentState& m_state;
    toolkit::Desktop& m_desktop;
    PictureShow m_show;
};
