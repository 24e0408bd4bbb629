#pragma once

#include "features/community/domain/cm_profile_records.h"
#include "widgets/lists/refresh_controller.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace tovra {
class SmartRefresher;
}

namespace tovra::market {
struct HoldingStock;
}

namespace tovra::mox {

class MoxCmProfileBloc;

/// The contest tab of another user's community profile: their standing, the period of their
/// latest participation, and their contest holdings and orders.
class MoxCmProfileTab final : public QWidget
{
    Q_OBJECT

public:
    MoxCmProfileTab(community::CmProfile profile, std::unique_ptr<MoxCmProfileBloc> bloc,
                    QWidget *parent = nullptr);
    ~MoxCmProfileTab() override;

    [[nodiscard]] MoxCmProfileBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] QWidget *tabBar() const { return m_tabBar; }
    /// The pull-up of the order history; null until the tab is first shown in a scroll area.
    [[nodiscard]] SmartRefresher *refresher() const { return m_refresher; }
    [[nodiscard]] RefreshController &refreshController() { return m_refresh; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void render();
    void renderContestant();
    [[nodiscard]] QWidget *holdingCard(const market::HoldingStock &holding, QWidget *parent);
    /// Pull-up loads more only on the shown history while more may come.
    void followPullUp();
    void loadMore();

    community::CmProfile m_profile;
    std::unique_ptr<MoxCmProfileBloc> m_bloc;
    /// Fixed when the tab is created.
    bool m_isPlaying = false;
    QVBoxLayout *m_contestantSlot = nullptr;
    QWidget *m_contestant = nullptr;
    QWidget *m_tabBar = nullptr;
    QVBoxLayout *m_listSlot = nullptr;
    QWidget *m_list = nullptr;
    RefreshController m_refresh;
    SmartRefresher *m_refresher = nullptr;
};

/// "Lần thi đấu gần nhất từ …": when the contestant took part last; empty without the dates.
[[nodiscard]] QString moxTimeViewText(const community::MoxStatus &status);

} // namespace tovra::mox
