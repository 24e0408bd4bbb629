#pragma once

#include "widgets/controls/tap_area.h"

#include <functional>

namespace tovra::deposit_withdraw {

struct Bank9Pay;

/// A receiving bank to choose: its logo above its code, faded unless chosen.
class DepositBankTile final : public TapArea
{
    Q_OBJECT

public:
    DepositBankTile(const Bank9Pay &bank, bool selected, std::function<void()> onTap,
                    QWidget *parent = nullptr);

    [[nodiscard]] bool isSelected() const { return m_selected; }

    static constexpr int kWidth = 93;
    static constexpr int kLogoSide = 31;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected;
};

/// The reminder to transfer to the exact account, on its picture, with the bell and the link to
/// the guide; a tap anywhere opens the guide.
class DepositReminderCard final : public TapArea
{
    Q_OBJECT

public:
    explicit DepositReminderCard(std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_background;
};

} // namespace tovra::deposit_withdraw
