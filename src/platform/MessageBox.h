#pragma once
// The program's modal message box: a text, an icon code (16 stop, 48 exclamation,
// 64 information), a title and an OK button.
#include <QString>

#include <functional>

class QWidget;

namespace platform {

enum IconCode { IconStop = 16, IconExclamation = 48, IconInformation = 64 };

struct Message {
    QString text;
    int icon = 0;
    QString title;
};

// Shows the box modally and returns when the reader has confirmed it.
void messageBox(QWidget* parent, const QString& text, int iconCode, const QString& title);

// Tests: while a hook is set, every message goes to it instead of a box (and counts as confirmed).
using MessageHook = std::function<void(const Message&)>;
void setMessageHook(MessageHook hook);

} // namespace platform
