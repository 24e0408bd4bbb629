#pragma once

#include <QMargins>
#include <QWidget>

namespace tovra::saving_product {

/// A white box 68 high and of the full width with one soft brown shadow, holding a row.
class SvCardShadow final : public QWidget
{
public:
    struct Args
    {
        QWidget *child = nullptr;
        QMargins margin;
        QMargins padding;
        double cornerRadius = 0;
    };

    explicit SvCardShadow(Args args, QWidget *parent = nullptr);

    static constexpr int kHeight = 68;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
};

} // namespace tovra::saving_product
