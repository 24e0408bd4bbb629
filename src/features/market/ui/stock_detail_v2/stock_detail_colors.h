#pragma once

#include "platform/cache/cache_enums.h"

#include <QColor>
#include <QString>

#include <optional>

namespace tovra::market {

struct CWDetail;
struct Stock;
struct StockProfile;

/// The foreground and background of a stock page.
struct StockPageColors
{
    QColor color;
    QColor backgroundColor;

    bool operator==(const StockPageColors &) const = default;
};

// The colour rules of the stock pages: the company's brand colours unless the user chose
// white; candles stand on white, or on a dark page when the brand text is white.

[[nodiscard]] StockPageColors reValidateColor(ColorPattern pattern, bool isCandle,
                                              const StockProfile &profile);
/// Muted on a white page, else the page's own foreground.
[[nodiscard]] QColor companyTextColor(const StockPageColors &colors);
/// The price line's colour: on a white page it tells where the price stands against the
/// reference (whole đồng), the ceiling and the floor.
[[nodiscard]] QColor chartColor(const StockPageColors &colors, const Stock &quote,
                                double reference);
/// The live dot's animation asset; empty without a quote.
[[nodiscard]] QString animDotPath(const StockPageColors &colors, const Stock *quote,
                                  double reference);
/// Whole days left until the warrant's expiry, never below 0, followed by " ngày"; "--"
/// without terms.
[[nodiscard]] QString remainDate(const std::optional<CWDetail> &terms, qint64 nowSeconds);

} // namespace tovra::market
