#include "platform/ModalChildWindow.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

QPointer<QDialog> g_current;

bool isInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    // The title-bar close of a window behind the dialog; the program's own closing goes on.
    case QEvent::Close:
        return event.spontaneous();
    default:
        return false;
    }
}

// The widget an event is meant for: the receiver itself, or the widget that owns a shortcut
// or an action.
QWidget* widgetOf(QObject* receiver)
{
    for (QObject* object = receiver; object; object = object->parent())
        if (object->isWidgetType())
            return static_cast<QWidget*>(object);
    return nullptr;
}

} // namespace

ModalChildWindow::ModalChildWindow(QDialog& dialog, QMdiSubWindow& frame)
    : m_dialog(dialog), m_frame(frame)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            m_blocked.emplace_back(window);
}

bool ModalChildWindow::blocks(QObject* receiver) const
{
    QWidget* widget = widgetOf(receiver);
    if (!widget)
        return false;
    for (QWidget* up = widget; up; up = up->parentWidget()) {
        if (up == &m_frame)
            return false;
        // A modal window of its own on top (a message box) is the reader's to answer.
        if (up->isWindow() && up->isModal())
            return false;
        if (std::find(m_blocked.begin(), m_blocked.end(), up) != m_blocked.end())
            return true;
    }
    return false;
}

bool ModalChildWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A window behind the dialog that becomes active (the window manager's doing) hands the
    // keys back to the dialog.
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window != m_dialog.window() && blocks(window)) {
            QTimer::singleShot(0, &m_dialog, [dialog = QPointer<QDialog>(&m_dialog)] {
                if (!dialog || !dialog->isVisible())
                    return;
                dialog->window()->activateWindow();
                QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog.data();
                focus->setFocus(Qt::ActiveWindowFocusReason);
            });
        }
        return false;
    }
    if (isInput(*event) && blocks(watched)) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

int ModalChildWindow::exec(QDialog& dialog, QMdiArea& area)
{
    QPointer<QMdiSubWindow> previous = area.activeSubWindow();
    const Qt::WindowFlags own = dialog.windowFlags();
    Qt::WindowFlags flags = Qt::SubWindow;
    if (own & Qt::FramelessWindowHint)
        flags |= Qt::FramelessWindowHint;
    else
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint
                 | (own & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint));

    if (dialog.layout())
        dialog.layout()->activate();
    QMdiSubWindow* frame = area.addSubWindow(&dialog, flags);
    // The dialog belongs to its caller; the frame goes once the dialog is out of it.
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    frame->setWindowTitle(dialog.windowTitle());
    frame->setWindowIcon(dialog.windowIcon());
    frame->resize(frame->sizeHint());
    // A dialog of one size keeps it: its frame has no border to drag.
    if (dialog.minimumSize() == dialog.maximumSize())
        frame->setFixedSize(frame->size());
    const QSize room = area.viewport()->size();
    frame->move(std::max(0, (room.width() - frame->width()) / 2), std::max(0, (room.height() - frame->height()) / 2));

    ModalChildWindow blocker(dialog, *frame);
    qApp->installEventFilter(&blocker);
    const QPointer<QDialog> outer = g_current;
    g_current = &dialog;

    QEventLoop loop;
    connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.setResult(0);
    frame->show();
    dialog.show();
    area.setActiveSubWindow(frame);
    if (QWidget* first = dialog.focusWidget())
        first->setFocus(Qt::ActiveWindowFocusReason);
    if (dialog.isVisible())
        loop.exec(QEventLoop::DialogExec);

    g_current = outer;
    qApp->removeEventFilter(&blocker);
    const int result = dialog.result();
    frame->hide();
    frame->setWidget(nullptr);
    delete frame;
    if (previous)
        area.setActiveSubWindow(previous);
    return result;
}

QDialog* ModalChildWindow::current()
{
    return g_current;
}

} // namespace platform
