/*
 * Hands each message to the installed hook or, without one, to a modal box with an OK button.
 */
#include "platform/MessageBox.h"

#include <QMessageBox>

namespace platform {

namespace {
MessageHook& hook()
{
    // Built on first use, so a hook can be set even during static initialisation.
    static MessageHook instance;
    return instance;
}
} // namespace

void setMessageHook(MessageHook h)
{
    hook() = std::move(h);
}

void messageBox(QWidget* parent, const QString& text, int iconCode, const QString& title)
{
    if (hook()) {
        hook()(Message{text, iconCode, title});
        return;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (iconCode) {
    case IconStop: icon = QMessageBox::Critical; break;
    case IconExclamation: icon = QMessageBox::Warning; break;
    case IconInformation: icon = QMessageBox::Information; break;
    // Other codes still open a box, just without an icon.
    default: break;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace platform
