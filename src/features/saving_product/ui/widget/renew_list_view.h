#pragma once

#include "features/saving_product/domain/saving_enums.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace tovra::saving_product {

/// One pill of the renew chooser.
class RenewChip final : public QAbstractButton
{
public:
    RenewChip(bool selected, const QString &title, std::function<void()> onTap,
              QWidget *parent = nullptr);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected;
};

/// "Gốc và lãi", "Chỉ tiền gốc", "Không gia hạn"; keeps no state of its own.
class RenewListView final : public QWidget
{
public:
    RenewListView(std::function<void(SvRenew)> onChange, SvRenew selected,
                  QWidget *parent = nullptr);
};

} // namespace tovra::saving_product
