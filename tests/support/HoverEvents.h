#pragma once
// The mouse coming onto a control and leaving it, sent straight to the control: the offscreen
// platform has no real pointer to move.
#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QWidget>

namespace testsupport {

inline void enter(QWidget* control)
{
    const QPointF inside(control->width() / 2.0, control->height() / 2.0);
    QEnterEvent event(inside, inside, control->mapToGlobal(inside));
    QCoreApplication::sendEvent(control, &event);
}

inline void leave(QWidget* control)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(control, &event);
}

} // namespace testsupport
