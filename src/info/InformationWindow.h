#pragma once
// informace: the information text about the published lists, drawn on a canvas.
#include <QWidget>

namespace info {

class InformationCanvas;

class InformationWindow : public QWidget {
    Q_OBJECT
public:
    explicit InformationWindow(QWidget* parent = nullptr);
    InformationCanvas* canvas() const { return m_canvas; }
    // Wide enough for comfortable lines and tall enough for the whole wrapped text.
    QSize sizeHint() const override { return m_fittingSize; }

private:
    InformationCanvas* m_canvas;
    QSize m_fittingSize;
};

} // namespace info
