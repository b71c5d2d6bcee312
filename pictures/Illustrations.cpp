// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/Illustrations.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

static void initIllustrationResources() {
    Q_INIT_RESOURCE(illustrations);
}

Illustrations::Illustrations() {
    initIllustrationResources();
}

QPixmap Illustrations::picture(const QString& fileName, QSize pixels) {
    const QString key = fileName + QLatin1Char('@') + QString::number(pixels.width()) +
                        QLatin1Char('x') + QString::number(pixels.height());
    if (const auto it = m_drawn.constFind(key); it != m_drawn.constEnd()) return *it;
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
    m_drawn.insert(key, pixmap);
    return pixmap;
}
