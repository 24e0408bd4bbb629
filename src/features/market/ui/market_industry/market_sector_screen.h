#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace tovra {
class NestedScrollView;
class NetworkImageWithTovraHolder;
class TovraAppBar;
} // namespace tovra

namespace tovra::market {

class MarketPlaceBloc;
class StockListScreenV2;
class StockPickControls;

/// One slice of the market under a banner: an industry ("/market_industry", by ICB code) or a
/// company group ("/market_company_sector", by group code), above the paged stock list of its
/// members, from which the user may pick stocks to make a watch list.
class MarketSectorScreen : public QWidget
{
    Q_OBJECT

public:
    enum class Kind : quint8 { industry, group };

    MarketSectorScreen(Kind kind, QString code, std::unique_ptr<MarketPlaceBloc> bloc,
                       std::function<void()> onPop, QWidget *parent = nullptr);
    ~MarketSectorScreen() override;

    /// "Ngân hàng (27)".
    [[nodiscard]] QString headerText() const;
    [[nodiscard]] StockPickControls &picks() const { return *m_picks; }
    [[nodiscard]] StockListScreenV2 &list() const { return *m_list; }
    [[nodiscard]] NestedScrollView &scroll() const { return *m_scroll; }
    /// The back arrow: out of selection mode first, then off the screen.
    void back();

private:
    void onState();
    void onScrolled(int offset);
    void render();

    Kind m_kind;
    QString m_code;
    std::unique_ptr<MarketPlaceBloc> m_bloc;
    std::function<void()> m_onPop;
    QString m_headerTitle;
    int m_stockCount = 0;
    int m_expandedHeight = 0;
    TovraAppBar *m_appBar = nullptr;
    NestedScrollView *m_scroll = nullptr;
    QWidget *m_header = nullptr;
    NetworkImageWithTovraHolder *m_banner = nullptr;
    QLabel *m_title = nullptr;
    StockPickControls *m_picks = nullptr;
    StockListScreenV2 *m_list = nullptr;
};

/// "/market_industry".
class MarketIndustryScreen final : public MarketSectorScreen
{
public:
    MarketIndustryScreen(QString code, std::unique_ptr<MarketPlaceBloc> bloc,
                         std::function<void()> onPop, QWidget *parent = nullptr);
};

/// "/market_company_sector".
class MarketGroupScreen final : public MarketSectorScreen
{
public:
    MarketGroupScreen(QString code, std::unique_ptr<MarketPlaceBloc> bloc,
                      std::function<void()> onPop, QWidget *parent = nullptr);
};

} // namespace tovra::market
