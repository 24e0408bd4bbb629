/*
 * Declares the overview page as a widget that keeps pointers to the parts it refreshes, while Qt's
 * parent ownership deletes them.
 */
#pragma once

#include "features/market/ui/stock_detail_v2/overview/stock_overview_tab.h"

#include <QWidget>

#include <utility>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace tovra::market {

class ShareHolderChart;
class StockExpandableText;
class StockIndexs;

/// The overview page: description, website and industry, key figures, shareholders, related
/// sectors and same-group companies.
class StockOverViewIndexs final : public QWidget
{
    Q_OBJECT

public:
    StockOverViewIndexs(StockChangeNotifier &notifier, StockOverviewActions actions,
                        QWidget *parent = nullptr);

    [[nodiscard]] StockIndexs *figures() const { return m_figures; }
    // Null while there are no shareholders. Ask again after each change, since new data replaces
    // the chart.
    [[nodiscard]] ShareHolderChart *shareHolders() const { return m_shareHolders; }

private:
    void render();
    void renderStrips();
    [[nodiscard]] QWidget *companyLine();
    [[nodiscard]] QWidget *sectorItem(const CompanySector &sector, QWidget *parent);
    [[nodiscard]] QWidget *sameGroupCard(const CompanySimple &company, QWidget *parent);

    // Held by reference, so the notifier must outlive this widget.
    StockChangeNotifier &m_notifier;
    StockOverviewActions m_actions;
    StockExpandableText *m_description = nullptr;
    QLabel *m_website = nullptr;
    /// The address last cut, and the width it was cut to.
    std::pair<QString, int> m_websiteElided{QString(), -1};
    QLabel *m_industry = nullptr;
    QLabel *m_figuresTitle = nullptr;
    StockIndexs *m_figures = nullptr;
    // Stays null unless the page was built for a warrant with a factory for its figures.
    QWidget *m_warrantFigures = nullptr;
    QVBoxLayout *m_shareHolderSlot = nullptr;
    ShareHolderChart *m_shareHolders = nullptr;
    QVBoxLayout *m_stripSlot = nullptr;
    // The joined text of what the strips last showed, which `renderStrips` compares to skip
    // needless rebuilds.
    QString m_stripKey;
};

} // namespace tovra::market
