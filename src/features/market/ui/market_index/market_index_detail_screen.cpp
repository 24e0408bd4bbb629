/*
 * Lays out one index's page from top to bottom: app bar, pick counter, create button, stock list
 * and done button. StockPickControls holds the picks, and its widgets are spread over this layout.
 * A symbol reported by the list goes to toggle(), and selectionChanged runs render(), which hands
 * the picks back to the list.
 */
#include "features/market/ui/market_index/market_index_detail_screen.h"

#include "core/i18n.h"
#include "features/market/stock_kit/market_stocks/stock_pick_controls.h"
#include "features/market/stock_kit/stock_list/stock_list_screen_v2.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/create_list_button.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/fill_background.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::market {

MarketIndexDetailScreen::MarketIndexDetailScreen(QString code, std::function<void()> onPop,
                                                 QWidget *parent)
    : QWidget(parent), m_code(std::move(code)), m_onPop(std::move(onPop))
{
    setObjectName(QStringLiteral("MarketIndexDetailScreen"));
    fillBackground(*this, Qt::white);
    const int side = int(SizeConfig::horizontalPadding());

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // back() needs m_picks, which is set just below; the lambda runs only on a press, when it is
    // there.
    m_appBar = new TovraAppBar({.title = m_code.toUpper(), .onBack = [this] { back(); }}, this);
    page->addWidget(m_appBar);

    m_picks = new StockPickControls({.suggest = [this] { return m_code.toUpper(); },
                                     .clearText = i18n("market_clear_picks"),
                                     .warnAboveSuggested = true},
                                    this);
    m_picks->counter()->setAlignment(Qt::AlignCenter);
    page->addWidget(m_picks->counter());
    m_appBar->addAction(m_picks->clearButton());
    m_picks->clearButton()->setFixedHeight(32);

    auto *createRow = new QHBoxLayout();
    createRow->setContentsMargins(side, 8, side, 8);
    createRow->addWidget(m_picks->createButton());
    page->addLayout(createRow);

    StockListScreenV2::Args list;
    // The code is passed on as it came; only the title and the suggested name are put in upper
    // case.
    list.sector = m_code;
    list.onSelectionChanged = [this](const QString &symbol) { m_picks->toggle(symbol); };
    list.showFunctions = true;
    m_list = new StockListScreenV2(std::move(list), this);
    page->addWidget(m_list, 1);

    auto *doneRow = new QHBoxLayout();
    doneRow->setContentsMargins(side, 8, side, side);
    doneRow->addWidget(m_picks->doneButton());
    page->addLayout(doneRow);

    connect(m_picks, &StockPickControls::selectionChanged, this, &MarketIndexDetailScreen::render);
    // Brings the list in line with the controls before any signal has come.
    render();
}

MarketIndexDetailScreen::~MarketIndexDetailScreen() = default;

void MarketIndexDetailScreen::back()
{
    // A true answer from leave() means the press has been used up, so m_onPop is not called. With
    // an empty m_onPop the press then does nothing.
    if (!m_picks->leave() && m_onPop)
        m_onPop();
}

void MarketIndexDetailScreen::render()
{
    const StockPickSelection &selection = m_picks->selection();
    const QStringList &picked = selection.picked();
    // The whole set is passed each time, not the difference; the order of picking is lost here and
    // stays in the controls.
    m_list->setSelection(selection.isSelecting(), QSet<QString>(picked.cbegin(), picked.cend()));
}

} // namespace tovra::market
