#pragma once
// Balloon tips: a text with an optional title and the information icon, shown 200 ms after the
// request and hidden by itself after 5 s or on request; one control per window, with an on/off switch.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QTimer;
class QWidget;

namespace platform {

class BalloonTipWidget;

class BalloonTip : public QObject {
    Q_OBJECT
public:
    enum Position { AnchoredOnControl = 4, AtPointer = 6 };
    enum Icon { NoIcon = 0, InformationIcon = 1 };

    explicit BalloonTip(QWidget* owner);
    ~BalloonTip() override;

    // Requests a tip for `control`: position 4 anchors it on the control (at the pointer when the
    // control is the window itself), 6 places it at the mouse pointer.
    void showTip(QWidget* control, const QString& text, const QString& title = {}, int icon = NoIcon,
                 int position = AnchoredOnControl);
    void hideTip();

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);            // off hides a tip that shows and stops all tips

    // What is showing now (for tests and the widget).
    bool isShowing() const;
    QString text() const { return m_text; }
    QString title() const { return m_title; }
    int positionCode() const { return m_position; }
    QPoint anchor() const { return m_anchor; }   // the point the tail touches

    static int showDelayMs();            // 200
    static int hideDelayMs();            // 5000
    static void setDelaysForTests(int showMs, int hideMs);

signals:
    void shown();
    void hidden();

private:
    void display();
    QWidget* m_owner;
    QPointer<QWidget> m_control;
    QString m_text, m_title;
    int m_icon = NoIcon;
    int m_position = AnchoredOnControl;
    QPoint m_anchor;
    bool m_enabled = true;
    QTimer* m_showTimer;
    QTimer* m_hideTimer;
    BalloonTipWidget* m_widget = nullptr;
};

} // namespace platform
