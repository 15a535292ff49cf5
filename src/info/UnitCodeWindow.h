#pragma once
// cutv: the code list of the security units, a top-level tool window that stays on top.
#include <QWidget>

class QPlainTextEdit;

namespace info {

class UnitCodeWindow : public QWidget {
    Q_OBJECT
public:
    explicit UnitCodeWindow(QWidget* parent = nullptr);

private:
    QPlainTextEdit* m_edit1;
};

} // namespace info
