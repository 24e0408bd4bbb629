#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;

namespace tovra {
class AnimatedText;
class DoughnutChart;
} // namespace tovra

namespace tovra::portfolio {

struct DoughnutSlice
{
    double value = 0;
    QColor color;
    /// Shown for a few seconds on a tap; none for the placeholder ring.
    QString tooltip;
    /// Drawn beside the slice on a connector line, by a doughnut made with outside labels.
    QString outsideLabel;
};

/// A doughnut of the platform's chart controls with two lines of text in its hole.
class PortfolioDoughnut final : public QWidget
{
    Q_OBJECT

public:
    explicit PortfolioDoughnut(QWidget *parent = nullptr);
    /// `outsideLabels`: the slices' labels stand around the ring, which leaves them the room.
    PortfolioDoughnut(bool outsideLabels, QWidget *parent);
    ~PortfolioDoughnut() override;

    /// An empty list draws one full pale ring.
    void setSlices(const QList<DoughnutSlice> &slices);
    void setCenter(const QString &title, const QString &value);
    /// A money total in the hole that counts from `from` to `to`; a new `to` counts again, the
    /// same `to` leaves the figure as it is.
    void setCenterCountUp(const QString &title, double from, double to);
    /// The text the hole's figure shows now (the count's end once it ran).
    [[nodiscard]] QString centerValue() const;
    [[nodiscard]] DoughnutChart *ring() const;
    /// The counting figure, shown while the hole counts.
    [[nodiscard]] AnimatedText *centerCountUp() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tovra::portfolio
