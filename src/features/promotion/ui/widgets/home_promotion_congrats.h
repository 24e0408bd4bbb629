#pragma once

#include <QWidget>

#include <functional>

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::promotion {

struct Promotion;

/// The sheet of an accepted code: the campaign that granted it and the way to the awards.
class HomePromotionCongrats final : public QWidget
{
    Q_OBJECT

public:
    /// `onCheckNow` runs after the sheet closed.
    HomePromotionCongrats(const Promotion &promotion, std::function<void()> onCheckNow,
                          QWidget *parent = nullptr);

    [[nodiscard]] RoundedTovraButton *checkNowButton() const { return m_checkNow; }

private:
    RoundedTovraButton *m_checkNow = nullptr;
};

} // namespace tovra::promotion
