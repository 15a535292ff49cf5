#pragma once
// A drawing surface that keeps its picture off screen: it renders the picture when it is first
// shown and whenever its size changes, and repaints from the picture in between.
#include <QImage>
#include <QString>
#include <QWidget>

namespace info {

class InformationCanvas : public QWidget {
    Q_OBJECT
public:
    explicit InformationCanvas(QString text, QWidget* parent = nullptr);

    static constexpr int margin = 10;

    // Draws the picture anew at the canvas's present size.
    void render();
    const QImage& picture() const { return m_picture; }
    int renderCount() const { return m_renderCount; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void draw(QPainter& painter, const QSize& size);

    QString m_text;
    QImage m_picture;
    int m_renderCount = 0;
};

} // namespace info
