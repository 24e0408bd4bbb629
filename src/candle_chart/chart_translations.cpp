/*
 * Maps info-window row numbers to labels and a locale to a label set; the one table entry and the
 * fallback are both default-built, so every locale gets the same text.
 */
#include "candle_chart/chart_translations.h"

#include <QLocale>

#include <map>
#include <stdexcept>

namespace tovra::candle_chart {

QString ChartTranslations::byIndex(int index) const
{
    switch (index) {
    case 0:
        return dateLabel;
    case 1:
        return openLabel;
    case 2:
        return highLabel;
    case 3:
        return lowLabel;
    case 4:
        return closeLabel;
    case 5:
        return changeLabel;
    case 6:
        return changePercentLabel;
    // Index 7 lies past the info window's seven rows, so a loop over those rows ends at 6.
    case 7:
        return priceLabel;
    default:
        throw std::out_of_range("unimplemented");
    }
}

ChartTranslations ChartTranslationsMap::of(const QLocale &locale)
{
    static const std::map<QString, ChartTranslations> kTable{{QStringLiteral("vi_VN"), {}}};
    // QLocale::name() is "language_COUNTRY" with the canonical codes.
    const auto found = kTable.find(locale.name());
    return found == kTable.end() ? ChartTranslations() : found->second;
}

} // namespace tovra::candle_chart
