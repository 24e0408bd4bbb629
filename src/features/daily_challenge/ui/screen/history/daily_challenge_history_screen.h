#pragma once

#include "features/daily_challenge/ui/screen/history/daily_challenge_board_card.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QPushButton;
class QStackedWidget;

namespace tovra {
class NavigationServiceType;
}

namespace tovra::daily_challenge {

class ChallengeHistoryCubit;
class ChallengeHistoryDetailCubit;
class ChallengeProfileCubit;
class ChallengeRepository;
class DailyChallengePublicCubit;
class DailyChallengeHistoryTab;

/// The prize history: daily and weekly prizes on two tabs, each headed by the user's latest
/// prize of its kind. Its two holders live and end with it.
class DailyChallengeHistoryScreen final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::shared_ptr<ChallengeRepository> repository;
        const DailyChallengePublicCubit *publicWindow = nullptr;
        /// The challenge screen's, not closed here.
        QPointer<ChallengeProfileCubit> profile;
        std::function<QString()> identityUid;
        std::function<QString()> fullName;
    };

    DailyChallengeHistoryScreen(Args args, NavigationServiceType &navigation,
                                QWidget *parent = nullptr);
    ~DailyChallengeHistoryScreen() override;

    /// Opens the history as a page of its own (no route name).
    static void push(NavigationServiceType &navigation, Args args);

    [[nodiscard]] ChallengeHistoryCubit &history() const { return *m_history; }
    [[nodiscard]] ChallengeHistoryDetailCubit &detail() const { return *m_detail; }
    [[nodiscard]] DailyChallengeHistoryTab *tab(int index) const;
    void selectTab(int index);

private:
    Args m_args;
    ChallengeHistoryCubit *m_history = nullptr;
    ChallengeHistoryDetailCubit *m_detail = nullptr;
    QStackedWidget *m_pages = nullptr;
    QList<QPushButton *> m_tabs;
};

} // namespace tovra::daily_challenge
