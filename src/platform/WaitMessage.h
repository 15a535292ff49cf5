#pragma once
// A short wait message: a small frameless window with a text that stands until its time is up
// or the reader presses a key or a mouse button.
#include <QString>
#include <QWidget>

class QEventLoop;

namespace platform {

class WaitMessage : public QWidget {
    Q_OBJECT
public:
    enum class Ended { TimeUp, Input };

    explicit WaitMessage(const QString& text, QWidget* parent = nullptr);

    // Shows the message and returns when `durationMs` have passed or at a key press or click
    // anywhere in the program; the key or click is taken by the message.
    Ended exec(int durationMs);

    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_text;
    QEventLoop* m_loop = nullptr;
    bool m_byInput = false;
};

} // namespace platform
