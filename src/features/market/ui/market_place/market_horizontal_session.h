#pragma once

#include "features/market/domain/model/company_simple.h"

#include <QList>
#include <QWidget>

class QHBoxLayout;

namespace tovra::market {

class MarketPlaceBloc;

enum class HorizontalSessionType : quint8 { covered_warrants, etf };

/// The covered-warrant or ETF strip of the market tab: a header that opens the whole group over
/// a sideways row of tiles. Its own kind of list rebuilds the tiles; any other state of the tab
/// shows the holder's newest quotes in them, as the tab's rebuild does, so tiles built before the
/// first price map do not stay at 0.
class MarketHorizontalSession final : public QWidget
{
    Q_OBJECT

public:
    /// `bloc` outlives the section.
    MarketHorizontalSession(MarketPlaceBloc &bloc, HorizontalSessionType type,
                            QWidget *parent = nullptr);

    /// The group code of the section: "covered_warrants" or "etf".
    [[nodiscard]] QString groupCode() const;
    [[nodiscard]] QList<QWidget *> tiles() const { return m_tiles; }
    void openGroup();
    void onState();

    static constexpr int kStripHeight = 156;

private:
    void setCompanies(const QList<CompanySimple> &companies);
    void refreshQuotes();

    MarketPlaceBloc &m_bloc;
    HorizontalSessionType m_type;
    QHBoxLayout *m_strip = nullptr;
    QList<QWidget *> m_tiles;
};

} // namespace tovra::market
