#include "pictures/Illustrations.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

static void initIllustrationResources() {
    Q_INIT_RESOURCE(illustrations);
}

QPixmap IllustrationPicture(const QString& fileName, QSize pixels) {
    static const bool initialised = (initIllustrationResources(), true);
    Q_UNUSED(initialised);
    // Each drawing stands on two pages at the same size: draw it once.
    static QHash<QString, QPixmap> drawn;
    const QString key = fileName + QLatin1Char('@') + QString::number(pixels.width()) +
                        QLatin1Char('x') + QString::number(pixels.height());
    if (const auto it = drawn.constFind(key); it != drawn.constEnd()) return *it;
    const QString path = QStringLiteral(":/illustrations/") + fileName;
    if (!QFile::exists(path) || pixels.isEmpty()) return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return {};
    // Drawn at the screen's own resolution, so lines stay sharp on a high-density screen.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(pixels * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    drawn.insert(key, pixmap);
    return pixmap;
}
