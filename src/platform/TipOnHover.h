#pragma once
// Shows a control's balloon tip while the mouse pointer is over it: the tip is requested when
// the pointer enters the control and hidden when it leaves.
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace platform {

class BalloonTip;

class TipOnHover : public QObject {
    Q_OBJECT
public:
    // The filter lives as a child of the control and goes with it.
    static TipOnHover* install(BalloonTip* tip, QWidget* control, const QString& text, const QString& title = {},
                               int icon = 0, int position = 4);

    void setText(const QString& text) { m_text = text; }
    QString text() const { return m_text; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TipOnHover(BalloonTip* tip, QWidget* control, const QString& text, const QString& title, int icon, int position);
    QPointer<BalloonTip> m_tip;
    QWidget* m_control;
    QString m_text, m_title;
    int m_icon, m_position;
};

} // namespace platform
