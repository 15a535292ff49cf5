#pragma once
// The balloon itself: a frameless window that never takes the focus and lets the pointer through
// to what lies below it, with a tail that points at the anchor, an optional bold title with the
// information icon, and the text.
#include <QString>
#include <QWidget>

namespace platform {

class BalloonTipWidget : public QWidget {
    Q_OBJECT
public:
    BalloonTipWidget();

    void setContent(const QString& text, const QString& title, bool informationIcon);
    // Places the balloon below `below` (global) with its tail touching it where the screen has
    // room, otherwise above `above`, ending just short of it: the balloon never covers what lies
    // between the two points.
    void placeAt(const QPoint& below, const QPoint& above);
    QPoint anchor() const { return m_anchor; }

    void setVisible(bool visible) override;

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
    QPoint m_anchor;
};

} // namespace platform
