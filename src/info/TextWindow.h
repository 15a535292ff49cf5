#pragma once
// A child window that shows one fixed, read-only text: the help and the about windows.
#include <QWidget>

class QPlainTextEdit;

namespace info {

class TextWindow : public QWidget {
    Q_OBJECT
public:
    TextWindow(const QString& caption, const QString& text, QSize size, QWidget* parent = nullptr);

private:
    QPlainTextEdit* m_edit1;
};

// The about text: the program's name, version, purpose and the libraries it uses.
QString aboutText();

} // namespace info
