#include "flow/toolkit/widgets/Controls.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "flow/toolkit/Toolkit.h"

NumberBox::NumberBox(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setAlignment(Qt::AlignCenter);
    setText(QStringLiteral("0"));
}

void NumberBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (m_focusTarget && m_focusTarget->isEnabled()) m_focusTarget->setFocus(Qt::OtherFocusReason);
}

PictureBox::PictureBox(QSizeF innerTwips, QWidget* parent)
    : QWidget(parent), m_innerTwips(innerTwips) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_canvas = canvasOf(QSize(qMax(1, toolkit::twipsToPixels(innerTwips.width())),
                              qMax(1, toolkit::twipsToPixels(innerTwips.height()))));
}

QImage PictureBox::canvasOf(QSize pixels) const {
    // Kept in the screen's own device pixels, so pictures stay sharp on a high-density screen.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QImage canvas(pixels * ratio, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(palette().color(QPalette::Window));
    return canvas;
}

void PictureBox::clear() {
    m_canvas.fill(palette().color(QPalette::Window));
    m_lastDrawn = QRectF();
    update();
}

void PictureBox::drawPicture(const QImage& picture, const QRectF& twips) {
    const double scale = toolkit::logicalDpi() / 1440.0;
    const QRectF target(twips.x() * scale, twips.y() * scale, twips.width() * scale,
                        twips.height() * scale);
    QPainter painter(&m_canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    m_lastDrawn = twips;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.drawImage(QPoint(0, 0), m_canvas);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize logical = (QSizeF(m_canvas.size()) / m_canvas.devicePixelRatio()).toSize();
    if (size().width() > logical.width() || size().height() > logical.height()) {
        QImage bigger = canvasOf(size().expandedTo(logical));
        QPainter(&bigger).drawImage(QPoint(0, 0), m_canvas);
        m_canvas = bigger;
    }
}

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {}

void ImageControl::setPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

void ImageControl::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_picture);
}

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void CommandButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The style draws the face and the focus frame; the caption is drawn here, wrapped.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    painter.drawItemText(area, flags, option.palette, isEnabled(), caption, QPalette::ButtonText);
}

QPushButton* makeCommandButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new CommandButton(caption, parent);
    button->setObjectName(name);
    button->setFont(toolkit::font(QStringLiteral("Arial"), 12, true));
    button->setAutoDefault(true);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, double points,
                  bool bold) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(toolkit::font(QStringLiteral("Arial"), points, bold));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}
