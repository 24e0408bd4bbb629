#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/ekyc/card_stock/data/campaign_reward_stock.h"
#include "features/promotion/award/data/award.h"

#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace tovra::ekyc {

class ChooseCardStockNavigator;
class EkycCampaignRepository;

/// State holder of the free-stock card game: receives the award, looks up its company, and
/// finishes once a card has turned.
class ChooseCardStockNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    static constexpr int kNumberOfCards = 3;

    /// Reads the identity record from the backend and answers the last word of its full name.
    using NameLoader = std::function<QCoro::Task<QString>()>;

    /// `userName` is the last word of the identity record's full name; when it is empty (the
    /// record was not loaded yet), `loadUserName` reads it along with the reward, so that the
    /// congratulation names the person. Loads at once.
    ChooseCardStockNotifier(QString awardId, EkycCampaignRepository *repository, QString userName,
                            ChooseCardStockNavigator *navigator, QObject *parent = nullptr,
                            NameLoader loadUserName = {});

    /// Receives the award (only until that once succeeded), then reads its company.
    void loadData();
    void onFinishGame();
    void onFinish();

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] bool finished() const { return m_finished; }
    [[nodiscard]] std::exception_ptr lastError() const { return m_lastError; }
    [[nodiscard]] const CampaignRewardStock &reward() const { return m_reward; }
    [[nodiscard]] const QString &userName() const { return m_userName; }
    [[nodiscard]] const QString &awardId() const { return m_awardId; }
    [[nodiscard]] ChooseCardStockNavigator *navigator() const { return m_navigator; }

private:
    [[nodiscard]] QCoro::Task<CampaignRewardStock> fetchReward();

    QString m_awardId;
    EkycCampaignRepository *m_repository;
    QString m_userName;
    NameLoader m_loadUserName;
    ChooseCardStockNavigator *m_navigator;
    /// The award once received; a retry after a later failure does not receive it again.
    std::optional<promotion::Award> m_award;
    CampaignRewardStock m_reward;
    bool m_loading = true;
    bool m_failed = false;
    bool m_finished = false;
    std::exception_ptr m_lastError;
};

} // namespace tovra::ekyc
