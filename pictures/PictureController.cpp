#include "pictures/PictureController.h"

#include "flow/toolkit/AssessmentState.h"
#include "flow/toolkit/Desktop.h"
#include "flow/toolkit/Toolkit.h"
#include "flow/toolkit/widgets/Controls.h"
#include "pictures/ExtraPics.h"
#include "pictures/FitPicture.h"
#include "pictures/PictureOpenScreen.h"
#include "pictures/Video.h"

PictureController::PictureController(AssessmentState& state, toolkit::Desktop& desktop,
                                     QObject* parent)
    : QObject(parent), m_state(state), m_desktop(desktop) {}

void PictureController::openTaskPicture(PictureOpenScreen& screen, PictureBox& area) {
    // The file is read before the area is touched, so a file that cannot be shown leaves the
    // picture that was there.
    PictureHolder& holder = m_show.Picture1();
    QString message;
    if (!holder.load(m_state.PicturePath, area.innerTwips(), area.devicePixelRatioF(), &message,
                     m_desktop.drives().fileCallGate())) {
        m_desktop.message(message, PictureErrorCaption);
        return;
    }
    area.clear();
    area.setVisible(true);
    FitPicture(holder, area, m_state.PictureAspect, m_state.FitWidth, m_state.FitHeight);
    toolkit::hideScreen(&screen);
}

void PictureController::leaveTaskPicture(PictureOpenScreen& screen, PictureBox& area) {
    if (!m_state.PicturePath.isEmpty()) {
        PictureHolder& holder = m_show.Picture1();
        QString message;
        if (holder.load(m_state.PicturePath, area.innerTwips(), area.devicePixelRatioF(), &message,
                        m_desktop.drives().fileCallGate())) {
            float aspect = 0.0f;
            float width = 0.0f;
            float height = 0.0f;
            FitPicture(holder, area, aspect, width, height);
        } else {
            m_desktop.message(message, PictureErrorCaption);
        }
    }
    toolkit::hideScreen(&screen);
}

void PictureController::openExtraPicture(PictureOpenScreen& screen, ExtraPics& viewer) {
    if (m_state.ExtraPictureCount < 0 || m_state.ExtraPictureCount > 3) {
        m_desktop.message(QStringLiteral("You have already loaded the maximum 4 pictures"),
                          QStringLiteral("Error"));
        return;
    }
    PictureBox& target = viewer.pictureBox(m_state.ExtraPictureCount + 1);
    // A file that cannot be shown leaves the box hidden and free for the next Open.
    PictureHolder& holder = m_show.Picture2();
    QString message;
    if (!holder.load(m_state.PicturePath, target.innerTwips(), target.devicePixelRatioF(), &message,
                     m_desktop.drives().fileCallGate())) {
        m_desktop.message(message, PictureErrorCaption);
        return;
    }
    target.setVisible(true);
    FitPicture(holder, target, m_state.PictureAspect, m_state.FitWidth, m_state.FitHeight);
    ++m_state.ExtraPictureCount;
    toolkit::hideScreen(&screen);
    toolkit::showModeless(&viewer);
}

void PictureController::leave(QWidget& screen) {
    toolkit::hideScreen(&screen);
}

void PictureController::viewExtraPictures(ExtraPics& viewer) {
    if (m_state.ExtraPictureCount != 0) {
        toolkit::showModeless(&viewer);
        return;
    }
    m_desktop.message(QStringLiteral("You have not loaded any extra pictures yet. Please load "
                                     "extra pictures before viewing them"),
                      QStringLiteral("Error"));
}

void PictureController::playVideo() {
    PlayVideo(m_desktop);
}
