#pragma once

#include <QWidget>

namespace tovra::saving_product {

/// "Chưa có ghi nhận trả lãi" under the empty picture.
class SvProductCardEmpty final : public QWidget
{
public:
    explicit SvProductCardEmpty(QWidget *parent = nullptr);
};

} // namespace tovra::saving_product
