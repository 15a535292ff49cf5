#pragma once
// A modal dialog that opens as a child window inside a window area (the main window's), centred
// in it, instead of as a window of its own that the reader could drag away. The toolkit makes
// only whole windows modal, so the rest of the program is held off here: while the dialog runs,
// the windows that were open when it opened (the main window with its menu, toolbar and other
// child windows, the tool windows beside it) take no clicks, keys, wheel, hover or shortcuts.
// Windows that open on top of the dialog, such as its message boxes, work as usual.
#include <QObject>
#include <QPointer>

#include <vector>

class QDialog;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace platform {

class ModalChildWindow : public QObject {
    Q_OBJECT
public:
    // Runs the dialog until it has closed and returns its result. A dialog without a title bar
    // (Qt::FramelessWindowHint) gets none; any other gets a title bar with the dialog's caption
    // and the close box if the dialog asks for one, never a minimise or maximise button.
    static int exec(QDialog& dialog, QMdiArea& area);
    // The dialog that runs so at the moment, or nullptr.
    static QDialog* current();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ModalChildWindow(QDialog& dialog, QMdiSubWindow& frame);
    bool blocks(QObject* receiver) const;

    QDialog& m_dialog;
    QMdiSubWindow& m_frame;
    std::vector<QPointer<QWidget>> m_blocked;   // the windows open when the dialog opened
};

} // namespace platform
