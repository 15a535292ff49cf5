#pragma once
// zkratkymirtak: the legend of file-kind abbreviations, a top-level tool window that stays on top.
#include <QWidget>

class QPlainTextEdit;

namespace info {

class LegendWindow : public QWidget {
    Q_OBJECT
public:
    explicit LegendWindow(QWidget* parent = nullptr);

private:
    QPlainTextEdit* m_edit1;
};

} // namespace info
