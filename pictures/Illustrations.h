#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The posture illustrations of the checklist pages, drawn into pixmaps of the size they are
// shown at (each is stretched to its box, whatever its own shape). fileName is one of
// "shoulder_abduction.svg", "shoulder_flexion.svg", "shoulder_extension.svg",
// "forearm_rotation.svg", "elbow_flexion.svg", "wrist_flexion_extension.svg",
// "wrist_deviation.svg". A name that is not compiled in gives a null pixmap.
QPixmap IllustrationPicture(const QString& fileName, QSize pixels);
