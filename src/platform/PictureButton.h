#pragma once
// A push button with its picture on the left and a caption that wraps onto several lines
// within the button's width.
#include <QPushButton>

namespace platform {

class PictureButton : public QPushButton {
    Q_OBJECT
public:
    PictureButton(const QIcon& icon, const QString& caption, QWidget* parent = nullptr);

    void setCaptionWidth(int width);   // the width the caption wraps at
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect captionRect() const;
    int m_captionWidth = 180;
};

} // namespace platform
