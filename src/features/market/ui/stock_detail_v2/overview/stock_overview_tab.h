#pragma once

#include "features/market/domain/model/market_company_types.h"
#include "features/market/navigation/market_navigators.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

class QLabel;
class QStackedWidget;
class QVariantAnimation;

namespace tovra::market {

class StockChangeNotifier;

/// What the overview tab asks of its screen.
struct StockOverviewActions
{
    std::function<void()> showIndicators;
    std::function<void()> showCWIndicators;
    /// The warrant's figures and chart, placed instead of the key figures on a warrant.
    std::function<QWidget *(QWidget *parent)> coveredWarrantFigures;
    std::function<void(StockDetalArgs)> openStock;
    std::function<void(CompanySector)> openSector;
    std::function<void(QString url)> openWebsite;
};

/// The "Introduce" tab: the overview, events and news pages behind a row of chips. The chosen
/// page survives the tab's rebuilds; the tab takes the height of the page in view.
class StockOverviewTab final : public QWidget
{
    Q_OBJECT

public:
    StockOverviewTab(StockChangeNotifier &notifier, StockOverviewActions actions,
                     QWidget *parent = nullptr);

    [[nodiscard]] int selectedIndex() const { return m_selectedIndex; }
    void select(int index);
    [[nodiscard]] QList<QAbstractButton *> chips() const { return m_chips; }
    [[nodiscard]] QWidget *currentPage() const;

    static constexpr int kHeightMs = 100;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followPageHeight();

    int m_selectedIndex = 0;
    QList<QAbstractButton *> m_chips;
    QStackedWidget *m_pages = nullptr;
    QVariantAnimation *m_height = nullptr;
};

} // namespace tovra::market
