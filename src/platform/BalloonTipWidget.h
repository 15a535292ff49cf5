#pragma once
// The balloon itself: a frameless tool window that never takes the focus, with a tail that
// points at the anchor, an optional bold title with the information icon, and the text.
#include <QString>
#include <QWidget>

namespace platform {

class BalloonTipWidget : public QWidget {
    Q_OBJECT
public:
    BalloonTipWidget();

    void setContent(const QString& text, const QString& title, bool informationIcon);
    // Places the balloon so that its tail points at `anchor` (global), below it where the screen
    // has room, otherwise above it.
    void placeAt(const QPoint& anchor);

    QString text() const { return m_text; }
    QString title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect bodyRect() const;
    QPainterPath outline() const;
    QSize contentSize() const;
    QString m_text, m_title;
    bool m_icon = false;
    bool m_tailAtTop = true;
    int m_tailX = 24;
};

} // namespace platform
