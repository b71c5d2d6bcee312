#include "pictures/Illustrations.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

static void initIllustrationResources() { Q_INIT_RESOURCE(illustrations); }

QPixmap IllustrationPicture(const QString& fileName, QSize pixels) {
    static const bool initialised = (initIllustrationResources(), true);
    Q_UNUSED(initialised);
    const QString path = QStringLiteral(":/illustrations/") + fileName;
    if (!QFile::exists(path) || pixels.isEmpty()) return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return {};
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return pixmap;
}
