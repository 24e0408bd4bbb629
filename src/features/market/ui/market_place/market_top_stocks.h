#pragma once

#include "features/market/domain/model/company_simple.h"
#include "features/market/ui/market_place/market_place_types.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;

namespace tovra::market {

class LiveStockCard;
class MarketPlaceBloc;

/// The market tab's five top lists: a row of chips over the companies of the last list the
/// holder emitted, whichever chip is selected.
class MarketTopStocks final : public QWidget
{
    Q_OBJECT

public:
    /// `bloc` outlives the section.
    explicit MarketTopStocks(MarketPlaceBloc &bloc, QWidget *parent = nullptr);

    [[nodiscard]] TopStockType selected() const { return m_selected; }
    [[nodiscard]] QList<QPushButton *> chips() const { return m_chips; }
    [[nodiscard]] QList<LiveStockCard *> rows() const { return m_rows; }
    [[nodiscard]] QScrollArea *chipRow() const { return m_chipRow; }
    /// The chip row's scroll animation (its end value is the target).
    [[nodiscard]] QVariantAnimation *chipScroll() const { return m_chipScroll; }

    void tapChip(int position);
    /// Any state of the holder: new companies on a top list, the newest quotes always.
    void onState();

private:
    void setCompanies(const QList<CompanySimple> &companies);
    void renderRow(LiveStockCard &row, const CompanySimple &company) const;
    void renderChips();

    MarketPlaceBloc &m_bloc;
    TopStockType m_selected = TopStockType::five_session;
    QScrollArea *m_chipRow = nullptr;
    QVariantAnimation *m_chipScroll = nullptr;
    QList<QPushButton *> m_chips;
    QLabel *m_empty = nullptr;
    QVBoxLayout *m_list = nullptr;
    QList<CompanySimple> m_companies;
    QList<LiveStockCard *> m_rows;
};

} // namespace tovra::market
