/*
 * Takes its measures once at construction, fixes its own size from them and draws its dashes from
 * the left edge.
 */
#pragma once

#include <QColor>
#include <QWidget>

namespace tovra {

/// A horizontal dashed line of exactly `length`.
class Dash final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QColor color;
        double length = 0;
        // The gap aimed at; dashOffsets widens or narrows it so that two or more dashes end at
        // `length`.
        double dashGap = 3;
        double dashLength = 4;
        double dashThickness = 1;
        double dashBorderRadius = 0;
    };

    explicit Dash(Args args, QWidget *parent = nullptr);

    [[nodiscard]] int dashCount() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void step(QPainter &painter, double x) const;

    Args m_args;
};

} // namespace tovra
