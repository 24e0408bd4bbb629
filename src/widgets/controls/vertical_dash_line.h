#pragma once

#include <QColor>
#include <QWidget>

namespace tovra {

/// A vertical dashed line: floor(height / 6) dashes spread over the height.
class VerticalDashLine final : public QWidget
{
    Q_OBJECT

public:
    VerticalDashLine(double dashHeight, double dashWidth, QColor color, QWidget *parent = nullptr);

    [[nodiscard]] int dashCount() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_dashHeight;
    double m_dashWidth;
    QColor m_color;
};

} // namespace tovra
