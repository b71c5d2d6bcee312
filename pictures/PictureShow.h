#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

// Holds one picture read from a file: its natural size (its upright size in pixels at 15 twips a
// pixel, whatever the screen or the file's resolution tag) and the picture decoded only as large
// as it will be drawn, turned upright by the file's orientation tag. A load that fails keeps what
// was held before.
class PictureHolder final {
public:
    PictureHolder() = default;
    Q_DISABLE_COPY_MOVE(PictureHolder)

    // Reads the file for drawing into a box of the given inner size. On failure returns false
    // and puts into message a text for the user that names the file.
    bool load(const QString& path, QSizeF boxTwips, QString* message);

    // The natural size of the picture held, in twips.
    QSizeF innerTwips() const { return m_natural; }
    const QImage& picture() const { return m_picture; }
    QString fileName() const { return m_path; }

private:
    QSizeF m_natural;
    QImage m_picture;
    QString m_path;
};

// The never-shown screen that holds the pictures on their way to a picture box: Picture1 for the
// task picture, Picture2 for the extra pictures.
class PictureShow final {
public:
    static PictureShow& instance();
    Q_DISABLE_COPY_MOVE(PictureShow)

    PictureHolder& Picture1() { return m_picture1; }
    PictureHolder& Picture2() { return m_picture2; }

private:
    PictureShow() = default;
    PictureHolder m_picture1;
    PictureHolder m_picture2;
};

// Caption of the messages about pictures that cannot be shown.
inline const QString PictureErrorCaption = QStringLiteral("Error");
