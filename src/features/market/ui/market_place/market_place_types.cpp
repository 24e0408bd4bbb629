/*
 * Maps the chips' list types to those of the company data and compares the reference records by
 * value, which the holder's states rely on for their own equality.
 */
#include "features/market/ui/market_place/market_place_types.h"

namespace tovra::market {

CompaniesTopType companiesTopTypeOf(TopStockType type)
{
    switch (type) {
    case TopStockType::five_session:
        return CompaniesTopType::five_sessions;
    case TopStockType::gain:
        return CompaniesTopType::gainers;
    case TopStockType::loss:
        return CompaniesTopType::losers;
    case TopStockType::volume:
        return CompaniesTopType::volumes;
    case TopStockType::love:
        return CompaniesTopType::favorites;
    }
    // Reached only by a value outside the five enumerators, for instance one cast from an integer.
    return CompaniesTopType::five_sessions;
}

bool operator==(const Industry &a, const Industry &b)
{
    return a.icbCode == b.icbCode && a.icbName == b.icbName && a.changeRate == b.changeRate &&
           a.stocks == b.stocks;
}

bool operator==(const CompanySector &a, const CompanySector &b)
{
    return a.code == b.code && a.iconUrl == b.iconUrl && a.title == b.title &&
           a.bannerUrl == b.bannerUrl && a.stocks == b.stocks;
}

} // namespace tovra::market
