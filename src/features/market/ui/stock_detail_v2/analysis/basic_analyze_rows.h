#pragma once

#include <QList>
#include <QString>

namespace tovra::market {

struct IndustryIndicator;
struct StockIndicator;

/// One comparison row of the basic analysis: the stock's rounded figure against its industry's.
struct BasicAnalyzeRow
{
    QString title;
    /// A question icon instead of the information button.
    bool questionIcon = false;
    bool percent = false;
    bool redToGreen = true;
    QString explanationKey;
    /// The word the explanation inserts as result_value.
    QString resultValue;
    double stockValue = 0;
    double industryValue = 0;

    bool operator==(const BasicAnalyzeRow &) const = default;
};

/// ROE, P/E and P/B, then revenue growth when the stock has any, then profit growth.
[[nodiscard]] QList<BasicAnalyzeRow> basicAnalyzeRows(const StockIndicator &stock,
                                                      const IndustryIndicator &industry);
/// The row's explanation with the stock's symbol and the row's word inserted.
[[nodiscard]] QString basicAnalyzeExplanation(const BasicAnalyzeRow &row, const QString &symbol);
/// The analysts' range explanation; the targets are whole đồng.
[[nodiscard]] QString aggregateRatingExplanation(const QString &symbol, double minimum,
                                                 double maximum);

} // namespace tovra::market
