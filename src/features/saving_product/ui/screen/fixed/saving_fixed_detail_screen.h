/*
 * Declares two widgets that end in the same detail view of a fixed contract. The first is handed a
 * contract that is already loaded, shared with its creator, and owns the navigator and the saver
 * it works with. The second starts from an id: it holds a loader that yields the contract and a
 * factory that turns the contract into a widget. Both keep the navigation service by reference, so
 * it must outlive them.
 */
#pragma once

#include "features/saving_product/domain/saving_enums.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

#include <memory>

class QAbstractButton;
class QVBoxLayout;

namespace tovra {
class NavigationServiceType;
}

namespace tovra::saving_product {

struct SavingFixedProfile;
class SavingDetailCard;
class SavingSettlementSaver;
class SvProductNavigator;

/// "/saving_fixed_detail": one contract's figures, its renew method and the early withdrawal.
class SavingFixedDetailScreen final : public QWidget
{
public:
    SavingFixedDetailScreen(std::shared_ptr<SavingFixedProfile> contract,
                            std::unique_ptr<SvProductNavigator> navigator,
                            std::unique_ptr<SavingSettlementSaver> saver,
                            NavigationServiceType &navigation, QWidget *parent = nullptr);
    // Defined out of line because the navigator and saver are only forward declared here, and
    // unique_ptr needs the full types to delete them.
    ~SavingFixedDetailScreen() override;

    [[nodiscard]] bool isEditing() const { return m_editing; }
    [[nodiscard]] SvRenew svRenew() const { return m_svRenew; }
    [[nodiscard]] SavingDetailCard *card() const { return m_card; }

private:
    void render();
    void onAction();

    std::shared_ptr<SavingFixedProfile> m_contract;
    std::unique_ptr<SvProductNavigator> m_navigator;
    std::unique_ptr<SavingSettlementSaver> m_saver;
    NavigationServiceType &m_navigation;
    bool m_editing = false;
    // Has no default, like m_card, m_under and m_action, so the constructor must set it before
    // anything reads it.
    SvRenew m_svRenew;
    SavingDetailCard *m_card;
    QVBoxLayout *m_under;
    QWidget *m_editor = nullptr;
    QAbstractButton *m_action;
};

/// "/saving_fixed_detail_fcm": the detail of a contract known only by its id.
class FixedDetailFcmScreen final : public QWidget
{
public:
    using Loader = std::function<QCoro::Task<SavingFixedProfile>(QString id)>;
    using DetailFactory = std::function<QWidget *(std::shared_ptr<SavingFixedProfile>)>;
    FixedDetailFcmScreen(QString id, Loader loader, NavigationServiceType &navigation,
                         DetailFactory detail, QWidget *parent = nullptr);

private:
    // Takes the id by value, so the coroutine keeps its own copy while it is suspended.
    QCoro::Task<> load(QString id);

    Loader m_loader;
    NavigationServiceType &m_navigation;
    DetailFactory m_detail;
    QVBoxLayout *m_page;
    QWidget *m_loading;
};

} // namespace tovra::saving_product
