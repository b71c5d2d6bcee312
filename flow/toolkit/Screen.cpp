#include "flow/toolkit/Screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "flow/toolkit/widgets/Accessibility.h"

namespace toolkit {

Screen::Screen(QWidget* parent) : QWidget(parent) {
    // Read as a dialog or a frame rather than as a bare surface.
    registerAccessibleControls();
}

void Screen::setUpScreen(const QString& objectName, const ScreenSpec& spec) {
    setObjectName(objectName);
    m_frameCloseHides = spec.frameCloseHides;
    m_designSize = QSize(twipsToPixels(spec.innerWidthTwips), twipsToPixels(spec.innerHeightTwips));
    m_fixedSize = spec.border == Border::FixedDialog && !spec.maximised;
    m_fixedOnceRestored = spec.border == Border::FixedDialog && spec.maximised;
    m_normalSize = m_designSize;
    setupScreen(this, spec);
}

void Screen::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (m_frameCloseHides) hide();
    emit closedByFrame();
}

void Screen::hideEvent(QHideEvent* event) {
    if (!isMaximized() && !isMinimized()) m_lastPlace = pos();
    QWidget::hideEvent(event);
}

void Screen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !m_fixedOnceRestored) return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // Restored from maximised: the border stays fixed, as on the other fixed screens.
        if (!m_normalSize.isEmpty()) setFixedSize(m_normalSize);
    }
}

void Screen::fitIntoDesktop() {
    // Shown again where it stood, rather than wherever the window system puts a new window.
    if (m_lastPlace && !isMaximized()) move(*m_lastPlace);
    const QScreen* where = screen();
    if (where == nullptr || m_designSize.isEmpty()) return;
    // Room for the window frame, which the window system adds round the inner size.
    const QSize frame(16, 40);
    const QSize room = where->availableGeometry().size() - frame;
    if (m_scroll == nullptr && m_designSize.width() <= room.width() &&
        m_designSize.height() <= room.height()) {
        return;
    }
    if (m_scroll == nullptr) {
        // The controls move, unchanged, onto a page of the design size inside a scroll area; the
        // focus chain stays as it was, since they stay in the same window.
        m_content = new QWidget;
        m_content->setObjectName(objectName() + QStringLiteral("Content"));
        m_content->setFixedSize(m_designSize);
        m_content->setAutoFillBackground(autoFillBackground());
        m_content->setMouseTracking(hasMouseTracking());
        m_content->installEventFilter(this);
        const QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* control : controls) {
            if (control->isWindow()) continue;
            const QRect place = control->geometry();
            const bool visible = !control->isHidden();
            control->setParent(m_content);
            control->setGeometry(place);
            control->setVisible(visible);
        }
        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(objectName() + QStringLiteral("Scroll"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setFocusPolicy(Qt::NoFocus);
        m_scroll->setBackgroundRole(QPalette::Window);
        m_scroll->setWidget(m_content);
        // Whatever takes the focus on the page, by Tab or by the program, is scrolled into view.
        connect(qApp, &QApplication::focusChanged, m_scroll, [this](QWidget*, QWidget* now) {
            if (now != nullptr && m_content->isAncestorOf(now)) m_scroll->ensureWidgetVisible(now);
        });
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_scroll);
    }
    const QSize fitted = m_designSize.boundedTo(room);
    m_normalSize = fitted;
    if (m_fixedSize) {
        setFixedSize(fitted);
    } else {
        setMinimumSize(0, 0);
        resize(fitted);
    }
    // The scroll bars take their place now, before any control is scrolled into view.
    layout()->activate();
}

bool Screen::eventFilter(QObject* watched, QEvent* event) {
    // Moves over the page's bare surface are moves over the screen's own surface.
    if (watched == m_content && event->type() == QEvent::MouseMove) {
        auto* move = static_cast<QMouseEvent*>(event);
        QMouseEvent mapped(QEvent::MouseMove, mapFromGlobal(move->globalPosition().toPoint()),
                           move->globalPosition(), move->button(), move->buttons(),
                           move->modifiers());
        mouseMoveEvent(&mapped);
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace toolkit
