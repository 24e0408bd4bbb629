#pragma once

#include "widgets/controls/tap_area.h"

#include <functional>

namespace tovra::saving_product {

/// The bottom bar of the fixed-term pages: a gradient button over the page background; a tap
/// anywhere on the bar runs the action.
class SavingButton final : public TapArea
{
public:
    SavingButton(const QString &title, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] QString title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
};

} // namespace tovra::saving_product
