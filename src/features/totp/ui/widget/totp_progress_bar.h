#pragma once

#include <QWidget>

class QVariantAnimation;

namespace tovra::totp {

/// The thin gradient bar that drains during a code's step.
class TotpProgressBar final : public QWidget
{
    Q_OBJECT

public:
    explicit TotpProgressBar(QWidget *parent = nullptr);

    /// Animates to `fraction` over `seconds`, or at once.
    void animateTo(double fraction, int seconds, bool immediately);
    [[nodiscard]] double fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_fraction = 0;
    QVariantAnimation *m_animation;
};

} // namespace tovra::totp
