/*
 * Shows the index stream as a sideways row of cards. The notifier's changed signal runs render(),
 * which fits m_cards to the new list position by position, so that card i stays at layout position
 * i ahead of the stretch. Scroll bar movements go the other way, into the notifier, which times
 * the swipe report.
 */
#include "features/market/ui/market_index/live_market_index_view.h"

#include "features/market/ui/market_index/live_market_index_card.h"
#include "features/market/ui/market_index/live_market_index_change_notifier.h"
#include "widgets/lists/sideways_strip.h"

#include <QHBoxLayout>
#include <QScrollBar>

namespace tovra::market {

LiveMarketIndexView::LiveMarketIndexView(Args args,
                                         rx::Stream<QList<MarketIndex>> marketIndexStream,
                                         QWidget *parent)
    : QScrollArea(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("LiveMarketIndexView"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);

    auto *content = new QWidget(this);
    content->setAutoFillBackground(false);
    m_row = new QHBoxLayout(content);
    m_row->setContentsMargins(m_args.padding);
    m_row->setSpacing(kGap);
    m_row->addStretch(1);
    setWidget(content);
    makeSideways(this);

    m_notifier =
        new LiveMarketIndexChangeNotifier(std::move(marketIndexStream), m_args.onSwipe, this);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_notifier,
            &LiveMarketIndexChangeNotifier::onScrolled);
    connect(m_notifier, &CoreChangeNotifier::changed, this, &LiveMarketIndexView::render);
    // A value replayed while the notifier was being built came before the connection above, so
    // this call picks it up.
    render();
}

LiveMarketIndexView::~LiveMarketIndexView()
{
    // The notifier is a child and outlives m_cards, which render() uses, so it is silenced first.
    m_notifier->dispose();
}

void LiveMarketIndexView::render()
{
    // No value and an error both become an empty list, which removes the cards.
    const QList<MarketIndex> indices = m_notifier->indices().value_or(QList<MarketIndex>());
    while (m_cards.size() > indices.size())
        delete m_cards.takeLast();
    for (qsizetype i = 0; i < indices.size(); ++i) {
        if (i < m_cards.size() && m_cards[i]->index().index == indices[i].index) {
            m_cards[i]->setIndex(indices[i]);
            continue;
        }
        // Cards A, B, C and a new list A, C: the loop above drops C, then B gives way here to a
        // new card for C.
        if (i < m_cards.size())
            delete m_cards.takeAt(i);
        auto *card = new LiveMarketIndexCard(indices[i], widget());
        connect(card, &QAbstractButton::clicked, this, [this, card] {
            if (m_args.onTap)
                m_args.onTap(card->index());
        });
        m_cards.insert(i, card);
        m_row->insertWidget(int(i), card);
    }
    // The cards share one fixed size, so the first one speaks for the row.
    const int cardHeight = m_cards.isEmpty() ? 0 : m_cards.front()->height();
    setFixedHeight(m_cards.isEmpty() ? 0
                                     : cardHeight + m_args.padding.top() + m_args.padding.bottom());
}

} // namespace tovra::market
