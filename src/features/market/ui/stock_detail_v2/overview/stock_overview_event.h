#pragma once

#include "features/market/domain/model/stock_detail_records.h"

#include <QDateTime>
#include <QWidget>

class QVBoxLayout;

namespace tovra::market {

class StockChangeNotifier;

/// How one corporate event's calendar card reads: coming events (record date strictly after
/// now, Vietnam time) stand out, past ones are muted.
struct StockEventCardLook
{
    QString monthYear; // "1-2025"
    QString day;       // "5"
    bool coming = false;
};
[[nodiscard]] StockEventCardLook stockEventCardLook(const Event &event, const QDateTime &now);

/// The overview tab's events page: one calendar card per corporate event, in the state
/// holder's order.
class StockOverviewEvent final : public QWidget
{
    Q_OBJECT

public:
    explicit StockOverviewEvent(StockChangeNotifier &notifier, QWidget *parent = nullptr);

private:
    void render();

    StockChangeNotifier &m_notifier;
    QList<Event> m_shown;
    bool m_built = false;
    QVBoxLayout *m_column = nullptr;
};

} // namespace tovra::market
