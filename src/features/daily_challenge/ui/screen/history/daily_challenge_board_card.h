#pragma once

#include "features/daily_challenge/domain/model/challenge_history.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tovra::daily_challenge {

class ChallengeHistoryDetailCubit;

/// Who the signed-in user is, for the winners lists.
struct ChallengeViewer
{
    std::function<QString()> identityUid;
    std::function<QString()> fullName;

    /// The id is the signed-in user's id of the identity service.
    [[nodiscard]] bool isMe(const QString &userId) const;
    /// The user's own full name for the user, the backend's text for anyone else.
    [[nodiscard]] QString convertName(const DailyChallengeAuthor &winner) const;
};

/// One prize of the history. A daily card opens on a tap of its header and shows the day's
/// tiers; opening another card's tiers closes it. A weekly card never opens.
class DailyChallengeBoardCard final : public QWidget
{
    Q_OBJECT

public:
    DailyChallengeBoardCard(std::optional<DailyHistory> daily, std::optional<WeekHistory> weekly,
                            ChallengeHistoryDetailCubit &detail, ChallengeViewer viewer,
                            QWidget *parent = nullptr);

    /// The same row again, with its tiers once they are loaded.
    void setDaily(const DailyHistory &entry);
    [[nodiscard]] bool isWeekly() const { return m_weekly.has_value(); }
    [[nodiscard]] bool isOpen() const { return m_open; }
    void tapHeader();

    [[nodiscard]] QString name() const;
    [[nodiscard]] QString date() const;
    /// The tier's amount and its winners, one line each, as rich text.
    [[nodiscard]] QString itemDetail(const DailyHistoryDetail &tier) const;
    /// The texts of the tiers the open body shows.
    [[nodiscard]] QStringList shownTiers() const;

private:
    void onDetailState();
    void renderBody();

    std::optional<DailyHistory> m_daily;
    std::optional<WeekHistory> m_weekly;
    ChallengeHistoryDetailCubit &m_detail;
    ChallengeViewer m_viewer;
    bool m_open = false;
    QWidget *m_body = nullptr;
    QLabel *m_arrow = nullptr;
};

} // namespace tovra::daily_challenge
