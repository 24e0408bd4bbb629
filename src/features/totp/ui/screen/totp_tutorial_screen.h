#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace tovra::totp {

/// How Smart OTP works: one picture across the page width, a round close button at the top right.
class TotpTutorialScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit TotpTutorialScreen(std::function<void()> onClose, QWidget *parent = nullptr);

    [[nodiscard]] QRect closeButtonRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    std::function<void()> m_onClose;
};

} // namespace tovra::totp
