#pragma once

#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/copied_post.h"

#include <QString>

#include <functional>
#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::market {

/// The stock detail's route argument.
struct StockDetalArgs
{
    QString symbol;
    std::optional<CWDetail> cwDetail;
    /// The community post whose order the user came to copy.
    std::optional<CopiedPost> copiedPost;
};

/// Opens the stock detail, route "/stockScreenV2".
class StockScreenNavigator
{
public:
    virtual ~StockScreenNavigator() = default;
    virtual void start(StockDetalArgs args) = 0;
};

/// The group, industry and index screens.
class MarketIndustryNavigator
{
public:
    virtual ~MarketIndustryNavigator() = default;
    /// "/market_company_sector" with the group code (none when not given).
    virtual void start(std::optional<QString> code = {}) = 0;
    /// "/market_industry" with the ICB code.
    virtual void startIndustry(QString code) = 0;
    /// "/market_index" with the index code.
    virtual void startIndex(QString code) = 0;
};

/// The market overview's ways out. Every operation returns at once.
class MarketPlaceNavigator
{
public:
    virtual ~MarketPlaceNavigator() = default;
    /// Back to "main_tab_bar" with the market tab selected.
    virtual void start() = 0;
    virtual void toStockDetail(QString symbol, std::optional<CWDetail> cwDetail = {}) = 0;
    virtual void toWebsite(QString url, QString title) = 0;
    virtual void toIndustryDetail(QString code) = 0;
    virtual void toIndexDetail(QString code) = 0;
    virtual void toGroupDetail(QString code) = 0;
};

class StockScreenNavigatorImpl final : public StockScreenNavigator
{
public:
    explicit StockScreenNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation)
    {}
    void start(StockDetalArgs args) override;

private:
    NavigationServiceType &m_navigation;
};

class MarketIndustryNavigatorImpl final : public MarketIndustryNavigator
{
public:
    explicit MarketIndustryNavigatorImpl(NavigationServiceType &navigation)
        : m_navigation(navigation)
    {}
    void start(std::optional<QString> code = {}) override;
    void startIndustry(QString code) override;
    void startIndex(QString code) override;

private:
    NavigationServiceType &m_navigation;
};

/// Reaches the stock detail's and the industry navigator through the market registry;
/// `selectMarketTab` is the home shell's tab switch (nothing until the shell provides one).
class MarketPlaceNavigatorImpl final : public MarketPlaceNavigator
{
public:
    MarketPlaceNavigatorImpl(NavigationServiceType &navigation,
                             std::function<void()> selectMarketTab)
        : m_navigation(navigation), m_selectMarketTab(std::move(selectMarketTab))
    {}
    void start() override;
    void toStockDetail(QString symbol, std::optional<CWDetail> cwDetail = {}) override;
    void toWebsite(QString url, QString title) override;
    void toIndustryDetail(QString code) override;
    void toIndexDetail(QString code) override;
    void toGroupDetail(QString code) override;

private:
    NavigationServiceType &m_navigation;
    std::function<void()> m_selectMarketTab;
};

} // namespace tovra::market
