#pragma once

#include "features/daily_challenge/domain/model/daily_challenge_stats.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tovra::daily_challenge {

/// The face of a prize card: the medal, "CHÚC MỪNG BẠN" and what was won; with a tap action
/// it ends with the link "Xem quà tặng". In the prize history it is framed by a border.
class DailyChallengeUserCard final : public QWidget
{
    Q_OBJECT

public:
    DailyChallengeUserCard(const UserPrize &prize, bool isHistory, std::function<void()> onTap,
                           QWidget *parent = nullptr);

    /// "đã nhận giải 1.500.000đ cho thử thách ngày 05 Tháng 06 2023", as plain text.
    [[nodiscard]] static QString sentence(const UserPrize &prize);
};

/// The prize card: no space without a prize; with one, its face and a gap under it. It is
/// rebuilt only when the prize changes.
class UserPrizeCard final : public QWidget
{
    Q_OBJECT

public:
    UserPrizeCard(bool isHistory, std::function<void()> onTap, QWidget *parent = nullptr);

    void setPrize(const std::optional<UserPrize> &prize);
    [[nodiscard]] const std::optional<UserPrize> &prize() const { return m_prize; }

private:
    bool m_isHistory;
    std::function<void()> m_onTap;
    std::optional<UserPrize> m_prize;
    bool m_shown = false;
    QWidget *m_face = nullptr;
};

} // namespace tovra::daily_challenge
