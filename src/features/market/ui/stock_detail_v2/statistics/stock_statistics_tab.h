#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace tovra {
class FigureLabel;
} // namespace tovra

namespace tovra::market {

class StockChangeNotifier;
class StockOrderBookView;

/// The "Stats" tab: the day's floor, reference and ceiling, the order book of the live quote
/// and today's volume beside the 15-session average. It follows the page's state holder.
class StockStatisticsTab final : public QWidget
{
    Q_OBJECT

public:
    /// `explain` opens the explanation of an indicator key ("statistics", "order_books",
    /// "trade_volume").
    StockStatisticsTab(StockChangeNotifier &notifier, std::function<void(QString)> explain,
                       QWidget *parent = nullptr);

    [[nodiscard]] QLabel *floorValue() const { return m_floor; }
    [[nodiscard]] QLabel *referenceValue() const { return m_reference; }
    [[nodiscard]] QLabel *ceilingValue() const { return m_ceiling; }
    [[nodiscard]] StockOrderBookView *orderBook() const { return m_orderBook; }
    [[nodiscard]] FigureLabel *todayVolume() const { return m_today; }
    [[nodiscard]] FigureLabel *averageVolume() const { return m_average; }

private:
    void render();

    StockChangeNotifier &m_notifier;
    QLabel *m_floor = nullptr;
    QLabel *m_reference = nullptr;
    QLabel *m_ceiling = nullptr;
    StockOrderBookView *m_orderBook = nullptr;
    FigureLabel *m_today = nullptr;
    FigureLabel *m_average = nullptr;
};

} // namespace tovra::market
