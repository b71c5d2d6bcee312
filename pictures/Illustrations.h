// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>

// The posture illustrations of the checklist pages, drawn into pixmaps of the size they are
// shown at (each is stretched to its box, whatever its own shape) at the screen's own pixel
// density. fileName is one of "shoulder_abduction.svg", "shoulder_flexion.svg",
// "shoulder_extension.svg", "forearm_rotation.svg", "elbow_flexion.svg",
// "wrist_flexion_extension.svg", "wrist_deviation.svg". A name that is not compiled in gives a
// null pixmap. Each drawing stands on two pages at the same size: the owner of one Illustrations
// draws it once.
class Illustrations final {
public:
    Illustrations();
    Q_DISABLE_COPY_MOVE(Illustrations)

    QPixmap picture(const QString& fileName, QSize pixels);

private:
    QHash<QString, QPixmap> m_drawn;
};
