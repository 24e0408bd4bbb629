/*
 * Shows the notifier's events as a column of calendar cards, or a single line of text when there
 * are none. `stockEventCardLook` works out the date texts and whether the event is still to come,
 * and `stockEventCard` turns that into widgets. `render` runs on each change signal but rebuilds
 * the column only when the event list differs from its own copy.
 */
#include "features/market/ui/stock_detail_v2/overview/stock_overview_event.h"

#include "core/i18n.h"
#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"
#include "features/market/ui/stock_detail_v2/stock_detail_palette.h"
#include "shared/datetime/datetime_helper.h"
#include "widgets/controls/control_style.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace tovra::market {

namespace {

QWidget *stockEventCard(const Event &event, const StockEventCardLook &look, QWidget *parent)
{
    auto *card = new QWidget(parent);
    card->setObjectName(QStringLiteral("StockEventCard"));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(12);

    auto *tile = new QWidget(card);
    // As wide as the band's widest month ("12-2026") with room at its sides, so that every
    // card's tile has one width and no month is cut.
    const QString widest = QStringLiteral("12-") + look.monthYear.section(QLatin1Char('-'), 1);
    const int bandText = QFontMetrics(ctl::bodySmall()).horizontalAdvance(widest);
    tile->setFixedSize(std::max(56, bandText + 12), 56);
    auto *tileColumn = new QVBoxLayout(tile);
    tileColumn->setContentsMargins(0, 0, 0, 0);
    tileColumn->setSpacing(0);
    const QColor band = look.coming ? ctl::primaryColor() : QColor(kStockPastEvent);
    auto *top = new QLabel(look.monthYear, tile);
    top->setObjectName(QStringLiteral("StockEventBand"));
    top->setAlignment(Qt::AlignCenter);
    top->setFont(ctl::bodySmall());
    // Grows past 20 for a tall font so the text is not clipped. The day takes what is left of the
    // tile: 36 of 56 pixels at the minimum.
    top->setFixedHeight(std::max(20, top->fontMetrics().height()));
    top->setStyleSheet(QStringLiteral("background: %1; color: white; border-top-left-radius: 6px;"
                                      " border-top-right-radius: 6px;")
                           .arg(band.name()));
    auto *day = new QLabel(look.day, tile);
    day->setObjectName(QStringLiteral("StockEventDay"));
    day->setAlignment(Qt::AlignCenter);
    day->setFont(ctl::titleMedium());
    day->setStyleSheet(QStringLiteral("background: white; border: 1px solid %1;"
                                      " border-bottom-left-radius: 6px;"
                                      " border-bottom-right-radius: 6px;")
                           .arg(band.name()));
    tileColumn->addWidget(top);
    tileColumn->addWidget(day, 1);
    row->addWidget(tile, 0, Qt::AlignTop);

    auto *description = new QLabel(event.description, card);
    description->setObjectName(QStringLiteral("StockEventDescription"));
    description->setWordWrap(true);
    QFont font = ctl::bodyMedium();
    // Coming events differ from past ones in weight and text colour here, as well as in the colour
    // of the band.
    font.setWeight(look.coming ? QFont::Medium : QFont::Normal);
    description->setFont(font);
    description->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(look.coming ? QColor(Qt::black).name() : QColor(kStockPastEventText).name()));
    row->addWidget(description, 1);
    return card;
}

} // namespace

StockEventCardLook stockEventCardLook(const Event &event, const QDateTime &now)
{
    // The date is taken after the move to Vietnam time, since the day can differ: 18:00 UTC on 4
    // January 2025 is already 5 January there, giving "1-2025" and "5". The comparison with `now`
    // is between moments, so zones do not affect it, and an equal time counts as past.
    const QDate date = event.dateOfRecord.toTimeZone(datetime_helper::locationVN()).date();
    return {QStringLiteral("%1-%2").arg(date.month()).arg(date.year()), QString::number(date.day()),
            event.dateOfRecord > now};
}

StockOverviewEvent::StockOverviewEvent(StockChangeNotifier &notifier, QWidget *parent)
    : QWidget(parent), m_notifier(notifier), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("StockOverviewEvent"));
    m_column->setContentsMargins(0, 8, 0, 8);
    m_column->setSpacing(0);
    connect(&m_notifier, &CoreChangeNotifier::changed, this, &StockOverviewEvent::render);
    render();
}

void StockOverviewEvent::render()
{
    // `m_shown` starts empty, so without `m_built` an empty first list would look already shown
    // and its message would never appear.
    if (m_built && m_shown == m_notifier.events)
        return;
    m_built = true;
    m_shown = m_notifier.events;
    while (QLayoutItem *item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_shown.isEmpty()) {
        auto *empty = new QLabel(i18n(QStringLiteral("Have no event")), this);
        empty->setAlignment(Qt::AlignCenter);
        empty->setFont(ctl::bodyMedium());
        m_column->addWidget(empty);
        return;
    }
    // Taken once, so every card of this build is judged against the same moment.
    const QDateTime now = datetime_helper::getVNTimeNow();
    for (const Event &event : m_shown)
        m_column->addWidget(stockEventCard(event, stockEventCardLook(event, now), this));
}

} // namespace tovra::market
