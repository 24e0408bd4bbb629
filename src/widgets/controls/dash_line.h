#pragma once

#include <QColor>
#include <QWidget>

namespace tovra {

/// A horizontal dashed divider: floor(width / 7) dashes spread over the width.
class DashLine final : public QWidget
{
    Q_OBJECT

public:
    explicit DashLine(double dashHeight = 1, double dashWidth = 3.5, QWidget *parent = nullptr);

    [[nodiscard]] int dashCount() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_dashHeight;
    double m_dashWidth;
};

} // namespace tovra
