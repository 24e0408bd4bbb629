#pragma once

#include <QWidget>

class QVariantAnimation;

namespace tovra::authentication {

/// The welcome picture, painted: a gift box whose lid bobs, under falling confetti.
class OnboardingGiftAnimation final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLoopMs = 3000;

    explicit OnboardingGiftAnimation(QWidget *parent = nullptr);

    void setProgress(double progress);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    double m_progress = 0.4;
    QVariantAnimation *m_loop;
};

} // namespace tovra::authentication
