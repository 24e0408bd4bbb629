#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;

namespace tovra::portfolio {

struct DoughnutSlice
{
    double value = 0;
    QColor color;
    /// Shown for a few seconds on a tap; none for the placeholder ring.
    QString tooltip;
};

/// A doughnut of the platform's chart controls with two lines of text in its hole.
class PortfolioDoughnut final : public QWidget
{
    Q_OBJECT

public:
    explicit PortfolioDoughnut(QWidget *parent = nullptr);
    ~PortfolioDoughnut() override;

    /// An empty list draws one full pale ring.
    void setSlices(const QList<DoughnutSlice> &slices);
    void setCenter(const QString &title, const QString &value);
    [[nodiscard]] QString centerValue() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tovra::portfolio
