#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class QVariantAnimation;

namespace tovra::magazine {

/// The congratulation picture that plays once: a disc grows out of its halo, a tick draws
/// itself across it and confetti bursts around. Timing, proportions and colours come from the
/// animation asset ("fr", "ip", "op", "w", "h" and the fills of its layers, in order: halo,
/// disc, tick, then the confetti).
class EduCompletionAnimation final : public QWidget
{
    Q_OBJECT

public:
    /// `asset` under the assets folder, e.g. "animations/edu_success_animation.json".
    EduCompletionAnimation(const QString &asset, int width, QWidget *parent = nullptr);

    /// The single run; tests read its duration and drive its clock.
    [[nodiscard]] QVariantAnimation *animation() const { return m_animation; }
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] int confettiCount() const { return int(m_colors.size()) - 3; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QColor> m_colors;
    double m_progress = 0;
    bool m_played = false;
    QVariantAnimation *m_animation;
};

} // namespace tovra::magazine
