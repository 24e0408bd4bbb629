/*
 * Declares the game's screen, which holds the repository, the notifier and the body for the
 * current state. Notifier changes drive refresh(), which replaces that body.
 */
#pragma once

#include "features/ekyc/card_stock/ui/choose_card_stock_notifier.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

namespace tovra::ekyc {

class ChooseCardStockNavigator;
class EkycCampaignRepository;
class FlipStockCard;

/// The free-stock card game of an award.
class ChooseCardStockScreen final : public QWidget
{
    Q_OBJECT

public:
    /// `loadUserName` reads the name when `userName` is empty (see the state holder).
    ChooseCardStockScreen(QString awardId, std::shared_ptr<EkycCampaignRepository> repository,
                          QString userName, ChooseCardStockNavigator *navigator,
                          ChooseCardStockNotifier::NameLoader loadUserName = {},
                          QWidget *parent = nullptr);
    ~ChooseCardStockScreen() override;

    [[nodiscard]] ChooseCardStockNotifier &notifier() const { return *m_notifier; }
    // Filled only while the ready body is shown; the pointers are valid no longer than that body.
    [[nodiscard]] const QList<FlipStockCard *> &cards() const { return m_cards; }
    [[nodiscard]] QWidget *body() const { return m_body; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The initial none equals no state that refresh() computes, so the first call always builds a
    // body.
    enum class Shown { none, loading, failed, ready, finished };
    void refresh();
    [[nodiscard]] QWidget *buildReady();
    [[nodiscard]] QWidget *buildFinished();

    // Shared ownership keeps the repository alive for the notifier, which has only a raw pointer
    // to it.
    std::shared_ptr<EkycCampaignRepository> m_repository;
    ChooseCardStockNotifier *m_notifier = nullptr;
    QWidget *m_body = nullptr;
    Shown m_shown = Shown::none;
    QList<FlipStockCard *> m_cards;
};

} // namespace tovra::ekyc
