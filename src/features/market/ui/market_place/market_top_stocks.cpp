/*
 * Shows the top stocks section: a title, a sideways row of chips and one card per company. A tap
 * sends GetTopStocks to the bloc and restyles the chips at once, while the cards change only when
 * onState reads the bloc again. The chips share their index with kTopStockTypes, and the cards
 * share theirs with m_companies; both pairings must hold whenever something is drawn.
 */
#include "features/market/ui/market_place/market_top_stocks.h"

#include "core/i18n.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/market/stock_kit/stock_list/stock_list_types.h"
#include "features/market/ui/market_place/market_place_bloc.h"
#include "shared/layout/size_config.h"
#include "widgets/lists/sideways_strip.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tovra::market {

namespace {

constexpr int kChipHeight = 32;
const QColor kChipFill = QColor(palette::kChipFill);
const QColor kChipText = QColor(palette::kTextMuted);

} // namespace

MarketTopStocks::MarketTopStocks(MarketPlaceBloc &bloc, QWidget *parent)
    : QWidget(parent), m_bloc(bloc)
{
    setObjectName(QStringLiteral("MarketTopStocks"));
    const ThemeData &theme = ThemeModel::current();
    const int side = int(SizeConfig::horizontalPadding());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *title = new QLabel(i18n("top_stocks"), this);
    title->setFont(theme.titleLarge.withWeight(700).font());
    title->setContentsMargins(side, 0, side, 0);
    column->addWidget(title);

    m_chipRow = new QScrollArea(this);
    m_chipRow->setFrameShape(QFrame::NoFrame);
    // The bar is hidden but keeps its range and value, which the chip animation below uses to move
    // the row.
    m_chipRow->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chipRow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chipRow->setFixedHeight(kChipHeight);
    m_chipRow->viewport()->setAutoFillBackground(false);
    auto *chips = new QWidget(m_chipRow);
    chips->setAutoFillBackground(false);
    auto *chipLayout = new QHBoxLayout(chips);
    chipLayout->setContentsMargins(side, 0, side, 0);
    chipLayout->setSpacing(6);
    for (int i = 0; i < int(kTopStockTypes.size()); ++i) {
        // The second chip, for example, gets the key "TopStockType.gain" and the object name
        // topChip_1.
        const QString key = QStringLiteral("TopStockType.") +
                            QString::fromLatin1(enumName(kTopStockTypes[i]).data());
        auto *chip = new QPushButton(i18n(key), chips);
        chip->setObjectName(QStringLiteral("topChip_") + QString::number(i));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFixedHeight(kChipHeight);
        connect(chip, &QPushButton::clicked, this, [this, i] { tapChip(i); });
        chipLayout->addWidget(chip);
        m_chips.append(chip);
    }
    m_chipRow->setWidget(chips);
    // Lets the chip widget widen to the viewport when there is room; when the chips need more, the
    // row scrolls.
    m_chipRow->setWidgetResizable(true);
    makeSideways(m_chipRow);
    column->addWidget(m_chipRow);
    m_chipScroll = new QVariantAnimation(this);
    m_chipScroll->setDuration(500);
    m_chipScroll->setEasingCurve(QEasingCurve::OutCubic); // fast out, slow in
    connect(m_chipScroll, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_chipRow->horizontalScrollBar()->setValue(value.toInt());
    });

    m_empty = new QLabel(i18n(QStringLiteral("market_top_stocks_empty")), this);
    m_empty->setObjectName(QStringLiteral("topStocksEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setContentsMargins(16, 16, 16, 16);
    column->addWidget(m_empty);
    m_list = new QVBoxLayout();
    m_list->setContentsMargins(side, 0, side, 0);
    m_list->setSpacing(12);
    column->addLayout(m_list);
    // Both calls come last because they use what was built above: the chips, the empty label and
    // the card layout. onState also picks up a list the bloc already holds.
    renderChips();
    onState();
}

// Requests the list on every tap, even on the chip already selected. A position outside the array
// is ignored.
void MarketTopStocks::tapChip(int position)
{
    if (position < 0 || position >= int(kTopStockTypes.size()))
        return;
    const TopStockType type = kTopStockTypes[std::size_t(position)];
    m_bloc.add(place::GetTopStocks{type});
    m_selected = type;
    renderChips();
    QScrollBar *bar = m_chipRow->horizontalScrollBar();
    // Stopping first keeps a glide in progress from moving the bar while the new ends are set; the
    // next one then starts from where the row stands.
    m_chipScroll->stop();
    m_chipScroll->setStartValue(bar->value());
    // The row goes to one of its two ends, not to the chip itself: positions 0 and 1 go to the
    // start, 2 to 4 to the end. With a range of 0 to 180, tapping volume (3) glides to 180.
    m_chipScroll->setEndValue(position <= 1 ? bar->minimum() : bar->maximum());
    m_chipScroll->start();
}

void MarketTopStocks::onState()
{
    // For any other state the pointer is null and the last companies stay. The rows are still
    // drawn again below, so they pick up new quotes and watch marks.
    if (const auto *top = std::get_if<place::TopStocksState>(&m_bloc.state()))
        setCompanies(top->companies);
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        renderRow(*m_rows[i], m_companies[i]);
    // Visible whenever there are no rows, which covers an empty list as well as the time before
    // the first one arrives.
    m_empty->setVisible(m_rows.isEmpty());
}

void MarketTopStocks::renderRow(LiveStockCard &row, const CompanySimple &company) const
{
    const auto &watched = stockListWatchHooks().watchedSymbols;
    // Null when the bloc has no quote for the symbol; the card then gets an empty optional and
    // shows what the company record provides.
    const Stock *quote = m_bloc.stockOf(company.symbol);
    row.setData({.stock = quote ? std::optional<Stock>(*quote) : std::nullopt,
                 .symbol = company.symbol,
                 .cwDetail = company.cwDetail,
                 .name = company.name,
                 .previousValue = std::nullopt,
                 .status = StockCardStatus::add,
                 .hideWatchedMark = false,
                 .watched = watched && watched().contains(company.symbol)});
}

void MarketTopStocks::setCompanies(const QList<CompanySimple> &companies)
{
    // An unchanged list keeps its cards, so a state that repeats it does not rebuild the section.
    // Any difference, even in order, replaces all of them.
    if (m_companies == companies && !m_rows.isEmpty())
        return;
    // Deleting a card also takes it out of the layout. The list must be cleared right after, since
    // qDeleteAll leaves the dead pointers in it.
    qDeleteAll(m_rows);
    m_rows.clear();
    m_companies = companies;
    for (const CompanySimple &company : companies) {
        auto *row = new LiveStockCard(this);
        // The callbacks hold their own copies of the company or symbol, so they do not depend on
        // m_companies, which the next list replaces.
        row->setCallbacks({.onTap =
                               [this, company](const std::optional<Stock> &) {
                                   m_bloc.navigator().toStockDetail(company.symbol,
                                                                    company.cwDetail);
                               },
                           .onStatusTap = {},
                           .onAddToWatchList =
                               [symbol = company.symbol] {
                                   // Looked up at the moment of the tap, so a hook set after the
                                   // card was built still works; with none set the tap does
                                   // nothing.
                                   if (const auto &open = stockListWatchHooks().openAddSheet)
                                       open(symbol);
                               }});
        m_list->addWidget(row);
        m_rows.append(row);
    }
}

// Restyles every chip, so the one selected before loses its highlight in the same pass. The radius
// of 16 is half of kChipHeight, which gives the round ends; change the two together.
void MarketTopStocks::renderChips()
{
    const ThemeData &theme = ThemeModel::current();
    for (int i = 0; i < m_chips.size(); ++i) {
        const bool selected = kTopStockTypes[std::size_t(i)] == m_selected;
        m_chips[i]->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: none; "
                           "border-radius: 16px; padding: 0 14px; font-size: 14px; "
                           "font-weight: %3; }")
                .arg((selected ? theme.primaryColor : kChipFill).name(),
                     (selected ? theme.scaffoldBackgroundColor : kChipText).name(),
                     selected ? QStringLiteral("700") : QStringLiteral("400")));
    }
}

} // namespace tovra::market
