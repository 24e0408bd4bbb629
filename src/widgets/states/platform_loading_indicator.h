#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QTimer;

namespace tovra {

/// A circular spinner of stroke size / 10 in a size x size box; it turns only while shown.
class PlatformLoadingIndicator final : public QWidget
{
    Q_OBJECT

public:
    explicit PlatformLoadingIndicator(double size, std::optional<QColor> color = std::nullopt,
                                      QWidget *parent = nullptr);

    [[nodiscard]] double strokeWidth() const { return m_size / 10; }
    [[nodiscard]] QColor color() const { return m_color; }
    /// Draws the arc covering `fraction` of the circle and stops turning (a pull in progress).
    void setProgress(std::optional<double> fraction);

    /// Paints one spinner frame; shared with the other indicators.
    static void paintSpinner(QPainter &painter, const QRectF &box, double stroke,
                             const QColor &color, double angle, double sweepFraction);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    double m_size;
    QColor m_color;
    std::optional<double> m_progress;
    QTimer *m_tick = nullptr;
    int m_angle = 0;
};

} // namespace tovra
