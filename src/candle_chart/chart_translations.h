#pragma once

#include <QString>

class QLocale;

namespace tovra::candle_chart {

/// Labels of the info window, in row order. The chart ships Vietnamese labels only.
struct ChartTranslations
{
    QString dateLabel = QStringLiteral("Ngày");
    QString openLabel = QStringLiteral("Giá mở cửa");
    QString highLabel = QStringLiteral("Giá cao nhất");
    QString lowLabel = QStringLiteral("Giá thấp nhất");
    QString closeLabel = QStringLiteral("Giá đóng cửa");
    QString changeLabel = QStringLiteral("Biến động");
    QString changePercentLabel = QStringLiteral("% thay đổi");
    QString priceLabel = QStringLiteral("Giá");

    /// Throws std::out_of_range outside 0..7.
    [[nodiscard]] QString byIndex(int index) const;
};

namespace ChartTranslationsMap {

/// The table's entry for the locale's "language_COUNTRY" key, or the default labels.
[[nodiscard]] ChartTranslations of(const QLocale &locale);

} // namespace ChartTranslationsMap

} // namespace tovra::candle_chart
