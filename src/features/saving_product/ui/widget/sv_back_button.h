#pragma once

#include <QAbstractButton>

namespace tovra::saving_product {

/// The round translucent back button laid over the savings pictures.
class SvBackButton final : public QAbstractButton
{
public:
    explicit SvBackButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tovra::saving_product
