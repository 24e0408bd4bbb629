#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tovra::market {

struct CWDetail;
struct Stock;

/// One point of the warrant's profit line: a price of the underlying (đồng) and the profit or
/// loss of 100 warrants at that price (thousands of đồng).
struct ChartData
{
    double x = 0;
    double y = 0;

    bool operator==(const ChartData &) const = default;
};

/// What the warrant's chart and figures derive from its terms and its price P (đồng).
struct CWChartFigures
{
    /// P × ratio + strike, đồng.
    double breakEven = 0;
    /// P × 100 / 1000: thousands of đồng for 100 warrants.
    double maxLoss = 0;
    /// The spacing of the last point beyond break-even: break-even − strike, at least 10,000.
    double step = 0;

    bool operator==(const CWChartFigures &) const = default;
};

[[nodiscard]] CWChartFigures cwChartFigures(const CWDetail &terms, qint64 warrantPrice);

/// The points of the profit line in order of price, the underlying's price S among them. With a
/// ratio of 0 the market point has no finite value and is left out.
[[nodiscard]] QList<ChartData> generateChartData(const CWDetail &terms, qint64 underlyingPrice,
                                                 qint64 warrantPrice);

/// Where the strike line is drawn: moved left of the strike when break-even lies far from the
/// point before it, or close to the strike, so the two lines do not overlap.
[[nodiscard]] double strikePriceDisplay(const QList<ChartData> &points, double breakEven,
                                        double strike);

/// One label and value of the warrant's figures.
struct CWIndexRow
{
    QString labelKey;
    QString value;

    bool operator==(const CWIndexRow &) const = default;
};

/// The two columns of five figures; the quotes are those of the warrant and its underlying.
struct CWIndexColumns
{
    QList<CWIndexRow> left;
    QList<CWIndexRow> right;
};

[[nodiscard]] CWIndexColumns coveredWarrantIndexRows(const CWDetail &terms,
                                                     const std::optional<Stock> &warrant,
                                                     const std::optional<Stock> &underlying,
                                                     const QString &remainDate);

} // namespace tovra::market
