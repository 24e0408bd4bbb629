/*
 * Holds the types through which the market place widgets and their holder talk. A widget sends one
 * alternative of Event, such as GetTopStocks, and reads the outcome as one alternative of State
 * with std::get_if. States compare by value, so two states are equal when they hold the same
 * alternative with equal contents. The top list types also carry their names, from which the chip
 * labels are looked up.
 */
#pragma once

#include "core/enum_from_string.h"
#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/market_company_types.h"
#include "features/market/domain/model/news_article.h"

#include <QList>
#include <QString>

#include <array>
#include <exception>
#include <string_view>
#include <variant>

namespace tovra::market {

/// The five top lists of the market tab, in the order of its chips.
enum class TopStockType : quint8 { five_session, gain, loss, volume, love };
// MarketTopStocks uses the index in this array as the chip position, so 0 is five_session and 4 is
// love. Reordering it moves the chips and changes which of them scroll the row to its end.
inline constexpr std::array kTopStockTypes{TopStockType::five_session, TopStockType::gain,
                                           TopStockType::loss, TopStockType::volume,
                                           TopStockType::love};
/// The list of `CompaniesTop` a top list shows.
[[nodiscard]] CompaniesTopType companiesTopTypeOf(TopStockType type);

/// The kind of the movers list; only `gain` is used.
enum class VolatilityType : quint8 { gain, loss, volume };

// The reference records compare field by field, as the states that carry them do.
[[nodiscard]] bool operator==(const Industry &a, const Industry &b);
// Together with the operator above, this is what the defaulted comparisons of LoadIndustry and
// LoadGroup call; without it LoadGroup could not be compared.
[[nodiscard]] bool operator==(const CompanySector &a, const CompanySector &b);

} // namespace tovra::market

// The names are part of the translation keys: MarketTopStocks puts "TopStockType." before them, so
// gain is looked up as "TopStockType.gain". Renaming one here needs the same change in the
// translations.
template<> struct tovra::EnumNames<tovra::market::TopStockType>
{
    using T = tovra::market::TopStockType;
    // MarketTopStocks reads a name through data() without its length, so each has to stay a
    // complete string literal with its terminating zero.
    static constexpr std::array kNames{
        std::pair{T::five_session, std::string_view("five_session")},
        std::pair{T::gain, std::string_view("gain")},
        std::pair{T::loss, std::string_view("loss")},
        std::pair{T::volume, std::string_view("volume")},
        std::pair{T::love, std::string_view("love")},
    };
};

namespace tovra::market::place {

// Events of the market place holder.
struct LoadEvent
{};
struct ReloadEvent
{};
struct LoadNewsSuccess
{
    QList<NewsArticle> articles;
};
struct LoadIndustriesSuccess
{
    QList<Industry> indistries;
};
struct LoadCompaniesByIndustry
{
    QString icbCode;
};
struct LoadCompaniesByIndustrySuccess
{
    QList<CompanySimple> companies;
};
struct LoadBannerIndustryEvent
{
    Industry industry;
};
struct LoadBannerGroupEvent
{
    CompanySector sector;
};
struct GetIndustryByCode
{
    QString code;
};
struct GetGroupByCode
{
    QString code;
};
// Sent by MarketTopStocks when a chip is tapped.
struct GetTopStocks
{
    TopStockType topStockType = TopStockType::five_session;
};

using Event =
    std::variant<LoadEvent, ReloadEvent, LoadNewsSuccess, LoadIndustriesSuccess,
                 LoadCompaniesByIndustry, LoadCompaniesByIndustrySuccess, LoadBannerIndustryEvent,
                 LoadBannerGroupEvent, GetIndustryByCode, GetGroupByCode, GetTopStocks>;

// States of the market place holder.
struct LoadState
{
    // Without fields, two of these are always equal. As the first alternative it is also what a
    // default-constructed State holds.
    bool operator==(const LoadState &) const = default;
};
struct ErrorState
{
    std::exception_ptr error;
    // Exception pointers are equal only when they refer to the same exception object or are both
    // null, so two separate failures with the same message give different states.
    bool operator==(const ErrorState &) const = default;
};
struct LoadNewsState
{
    QList<NewsArticle> articles;
    bool operator==(const LoadNewsState &) const = default;
};
struct LoadIndustriesState
{
    QList<Industry> industries;
    bool operator==(const LoadIndustriesState &) const = default;
};
struct LoadCompaniesByIndustryState
{
    QList<CompanySimple> companies;
    bool operator==(const LoadCompaniesByIndustryState &) const = default;
};
struct LoadBannerState
{
    QString bannerUrl;
    bool operator==(const LoadBannerState &) const = default;
};
struct LoadIndustry
{
    Industry industry;
    bool operator==(const LoadIndustry &) const = default;
};
struct LoadGroup
{
    // Holds a sector, despite the field's name.
    CompanySector industry;
    bool operator==(const LoadGroup &) const = default;
};
struct VolatilityStocksState
{
    QList<CompanySimple> companies;
    VolatilityType type = VolatilityType::gain;
    bool operator==(const VolatilityStocksState &) const = default;
};
// Carries the type along with the companies, so the same companies under another type make a
// different state.
struct TopStocksState
{
    TopStockType topStockType = TopStockType::five_session;
    QList<CompanySimple> companies;
    bool operator==(const TopStocksState &) const = default;
};
// Has the same content as EtfState; being separate types is what lets std::get_if tell the two
// lists apart.
struct CoveredWarrantsState
{
    QList<CompanySimple> companies;
    bool operator==(const CoveredWarrantsState &) const = default;
};
struct EtfState
{
    QList<CompanySimple> companies;
    bool operator==(const EtfState &) const = default;
};

using State = std::variant<LoadState, ErrorState, LoadNewsState, LoadIndustriesState,
                           LoadCompaniesByIndustryState, LoadBannerState, LoadIndustry, LoadGroup,
                           VolatilityStocksState, TopStocksState, CoveredWarrantsState, EtfState>;

} // namespace tovra::market::place
