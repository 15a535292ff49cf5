#include "registers/GridKeyCapture.h"

#include "platform/ModalChildWindow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

namespace registers {

GridKeyCapture::GridKeyCapture(QWidget& grid, std::function<void(const QKeyEvent&)> onKey)
    : QObject(&grid), m_grid(grid), m_onKey(std::move(onKey))
{
    m_grid.installEventFilter(this);
    if (m_grid.hasFocus())
        watchApplication(true);
}

GridKeyCapture::~GridKeyCapture()
{
    watchApplication(false);
}

void GridKeyCapture::watchApplication(bool watch)
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
        // The latest filter of the application sees an event first: the window area's own
        // filter for Ctrl+Tab came before this one.
        if (watch)
            app->installEventFilter(this);
    }
}

namespace {

// Alt with a letter or a digit may be a hot key of the menu: it goes its usual way, and reaches
// the grid's own key handling only when nothing took it.
bool mayBeHotKey(const QKeyEvent& key)
{
    const int code = key.key();
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier
           && ((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9));
}

} // namespace

bool GridKeyCapture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_grid)
        return false;
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        watchApplication(event->type() == QEvent::FocusIn);
        return false;
    }
    // Behind a modal child window the grid takes no keys; that window's own filter holds them.
    if (QDialog* modal = platform::ModalChildWindow::current(); modal && !modal->isAncestorOf(&m_grid))
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (mayBeHotKey(*static_cast<QKeyEvent*>(event)))
            break;
        event->accept();
        return true;
    case QEvent::KeyPress:
        if (mayBeHotKey(*static_cast<QKeyEvent*>(event)))
            break;
        event->accept();
        m_onKey(*static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::KeyRelease:
        if (mayBeHotKey(*static_cast<QKeyEvent*>(event)))
            break;
        event->accept();
        return true;
    default:
        break;
    }
    return false;
}

} // namespace registers
