#pragma once

#include <QWidget>

#include <functional>

namespace tovra::daily_challenge {

class ChallengeProfileCubit;
struct ChallengeProfileState;

/// The three statistics with the explanation and share icons; a placeholder while loading.
class DailyChallengeStatistical final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<void()> onInfo;
        std::function<void()> onShare;
    };

    DailyChallengeStatistical(ChallengeProfileCubit &profile, Args args, QWidget *parent = nullptr);

    /// The values of "Số ngày", "Chuỗi đúng" and "Tỷ lệ đúng" as shown; empty while loading.
    [[nodiscard]] QStringList shownValues() const;

private:
    void render(const ChallengeProfileState &state);

    ChallengeProfileCubit &m_profile;
    Args m_args;
    QWidget *m_content = nullptr;
};

/// One statistic: its label above its value, with an optional info icon.
[[nodiscard]] QWidget *dailyChallengeCard(const QString &label, const QString &value,
                                          std::function<void()> onInfo, QWidget *parent);

} // namespace tovra::daily_challenge
