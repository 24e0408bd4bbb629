#pragma once

#include <QWidget>

namespace tovra::saving_product {

/// The savings gradient over the whole box, light at the left and orange at the right.
class SavingProductGradient final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tovra::saving_product
