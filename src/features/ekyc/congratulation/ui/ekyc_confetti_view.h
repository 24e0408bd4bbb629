#pragma once

#include <QWidget>

class QVariantAnimation;

namespace tovra::ekyc {

/// Confetti bursting from the top centre, the centre and the bottom centre; plays once when
/// shown. Lets mouse events through to what lies below.
class EkycConfettiView final : public QWidget
{
    Q_OBJECT

public:
    explicit EkycConfettiView(QWidget *parent = nullptr);

    void play();
    /// Progress of the run, 0 to 1 (tests and screenshots set it).
    void setProgress(double progress);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QVariantAnimation *m_animation = nullptr;
    double m_progress = 0;
};

} // namespace tovra::ekyc
