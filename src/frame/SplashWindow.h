#pragma once
// The splash window: an own top-level window without a title bar, centred, modal and on top,
// with a picture of the program's name; its one timer's first tick closes it.
#include <QDialog>

class QTimer;

namespace frame {

class SplashWindow : public QDialog {
    Q_OBJECT
public:
    explicit SplashWindow(int durationMs = 3000);

    int durationMs() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTimer* m_timer1;
    bool m_done = false;
};

} // namespace frame
