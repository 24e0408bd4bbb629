/*
 * Builds the stock list page around one StockListArea and wires its taps to the model, the
 * caller's callbacks and the watch-list hooks. The standalone layout adds an app bar, chips and,
 * for a given watch list, a picker; trading adds a search field, and the embedded list is the area
 * alone. Search text goes to the model's onSearch(), and its changed signal leads back to
 * renderChips(). Picks pass through tapStatus() to the picker, the counter and the rows until
 * pressAdd() hands over the merged list. Parts that a layout lacks stay null, so the render
 * methods test for them.
 */
#include "features/market/stock_kit/stock_list/stock_list_screen_v2.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "features/market/stock_kit/market_stocks/stock_search_field.h"
#include "features/market/stock_kit/navigation/stock_list_navigator.h"
#include "features/market/stock_kit/stock_list/stock_list_area.h"
#include "features/market/stock_kit/stock_list/stock_list_change_notifier.h"
#include "features/market/stock_kit/stock_list/stock_list_picker.h"
#include "features/market/stock_kit/stock_list/stock_list_use_cases.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/sideways_strip.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::market {

namespace {

const QColor kStockListChipFill = QColor(palette::kChipFill);
const QColor kStockListTitleGrey = QColor(palette::kTitleGrey);
const QColor kStockListPickerText = QColor(palette::kTextMuted);
const QColor kStockListAlert = QColor(palette::kLoss);
const QColor kStockListFunctionLabel = QColor(palette::kFunctionLabel);
constexpr int kStockListAddButtonHeight = 48;

// Takes the model's parts from the market registry, where the navigator and the use cases must
// already be registered. With an icbCode the sector is dropped, so the model gets at most one of
// them.
std::unique_ptr<StockListChangeNotifier>
stockListModelFromRegistry(const StockListScreenV2::Args &args)
{
    Container &market = marketInjector();
    return std::make_unique<StockListChangeNotifier>(StockListChangeNotifier::Args{
        .livePrices = market.create<MarketLiveStocksUseCase>()->call(),
        .navigator = market.get<StockListNavigator>(),
        .onSearched = args.onSearched,
        .useCases = market.create<StockListUseCases>(),
        .icbCode = args.icbCode,
        .sector = args.icbCode ? std::nullopt : args.sector,
    });
}

QLabel *stockListTitle(const QString &key, QWidget *parent)
{
    auto *label = new QLabel(i18n(key), parent);
    label->setStyleSheet(ThemeModel::current()
                             .titleSmall.withWeight(700)
                             .withColor(kStockListTitleGrey)
                             .styleSheet());
    return label;
}

// Empties the row for a rebuild, its stretch included. Deleting a layout item does not delete its
// widget, so both are freed. deleteLater() is needed because a chip's own click may have led here,
// and the chip must outlive its signal.
void stockListClear(QHBoxLayout *row)
{
    while (QLayoutItem *item = row->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

} // namespace

// args is copied, not moved: the model is built from it in the same call, and C++ does not fix
// which argument is evaluated first.
StockListScreenV2::StockListScreenV2(Args args, QWidget *parent)
    : StockListScreenV2(args, stockListModelFromRegistry(args), parent)
{}

StockListScreenV2::StockListScreenV2(Args args, std::unique_ptr<StockListChangeNotifier> model,
                                     QWidget *parent)
    : QWidget(parent), m_args(std::move(args)), m_model(std::move(model))
{
    setObjectName(QStringLiteral("StockListScreenV2"));
    // The picker has to exist before build(), which reads it to choose the bottom spacing and to
    // decide on the counter and the add button.
    if (m_args.watchList)
        m_picker = std::make_unique<StockListPicker>(*m_args.watchList);
    build();
}

// Deleting m_area by hand also takes it off this widget's children, so QWidget does not delete it
// again. Left to QWidget, it would go after m_model and m_picker, which it still refers to.
StockListScreenV2::~StockListScreenV2()
{
    // The area's refresher holds the holder's refresh controller: the area goes first.
    delete m_area;
    m_model->dispose();
    // A failure toast does not outlive the screen that showed it.
    if (m_shownFailure)
        if (const auto &close = stockListWatchHooks().closeFailure)
            close();
}

void StockListScreenV2::showFailure(const QString &message)
{
    // Without a hook no toast is shown and the flag stays false, so the destructor closes nothing.
    if (const auto &show = stockListWatchHooks().showFailure) {
        show(message);
        m_shownFailure = true;
    }
}

void StockListScreenV2::build()
{
    // isTrading wins over the other layouts. With a sector or an icbCode and no trading, neither
    // builder runs and the area fills the page.
    const bool standalone = !m_args.isTrading && !m_args.sector && !m_args.icbCode;
    // The callbacks read the screen's state when called, so later changes need no new area. A
    // picker gets four paddings of bottom space because the add button lies over the list: with a
    // padding of 16 that is 64, the button's 48 plus the 16 below it.
    StockListArea::Args area{
        .hideCwAndEtf = m_args.isTrading && m_args.hideCwAndEtf,
        .statusOf = [this](const QString &symbol) { return statusOf(symbol); },
        .listSymbols = {},
        .onRowTap = [this](const CompanySimple &company,
                           const std::optional<Stock> &quote) { tapRow(company, quote); },
        .onStatusTap = [this](const QString &symbol) { tapStatus(symbol); },
        .bottomSpacing = int((m_picker ? 4 : 1) * SizeConfig::verticalPadding()),
    };
    if (m_picker)
        area.listSymbols = [this] { return std::optional<QStringList>(m_picker->picked()); };
    m_area = new StockListArea(*m_model, std::move(area), this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The builders append to the column before the area is added, which puts the search part on
    // top.
    if (m_args.isTrading)
        buildTrading();
    else if (standalone)
        buildStandalone();
    column->addWidget(m_area, 1);
    connect(m_model.get(), &CoreChangeNotifier::changed, this, &StockListScreenV2::renderChips);
    // Connecting does not replay earlier signals, so whatever the model already holds is rendered
    // by hand once.
    renderChips();
}

QWidget *StockListScreenV2::makeSearchField()
{
    m_searchField = new StockSearchField(
        {.onTap = m_args.onSearchTap,
         .onClear = [this] { m_model->onSearch(QString()); },
         .onChanged = [this](const QString &text) { m_model->onSearch(text); }},
        this);
    return m_searchField;
}

void StockListScreenV2::buildTrading()
{
    // Works only because build() has already given this widget a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(layout());
    const int side = int(SizeConfig::horizontalPadding());
    auto *line = new QHBoxLayout();
    line->setContentsMargins(side, 16, side, 0);
    line->addWidget(makeSearchField());
    column->addLayout(line);
}

void StockListScreenV2::buildStandalone()
{
    const ThemeData &theme = ThemeModel::current();
    auto *column = static_cast<QVBoxLayout *>(layout());
    const int side = int(SizeConfig::horizontalPadding());
    const int vertical = int(SizeConfig::verticalPadding());

    column->addWidget(new TovraAppBar({.onBack =
                                           [this] {
                                               if (m_args.onBack)
                                                   m_args.onBack();
                                           },
                                       .titleWidget = makeSearchField(),
                                       .centerTitle = false},
                                      this));

    auto *body = new QVBoxLayout();
    body->setContentsMargins(side, vertical / 2, side, 0);
    body->setSpacing(8);
    auto *ask = new QLabel(i18n(QStringLiteral("stock_list_did_you_mean")), this);
    ask->setStyleSheet(theme.bodyMedium.styleSheet());
    body->addWidget(ask);

    m_suggestionBox = new QWidget(this);
    auto *suggestions = new QVBoxLayout(m_suggestionBox);
    suggestions->setContentsMargins(0, 0, 0, 0);
    suggestions->addWidget(stockListTitle(QStringLiteral("stock_list_keywords"), m_suggestionBox));
    // sidewaysStrip() sets m_suggestionChips to the row inside the strip, so the spacing can only
    // be set afterwards.
    suggestions->addWidget(sidewaysStrip(int(SizeConfig::calculateHeight(32)), m_suggestionChips,
                                         {}, m_suggestionBox));
    m_suggestionChips->setSpacing(side / 2);
    body->addWidget(m_suggestionBox);

    if (m_args.showFunctions) {
        m_functionBox = new QWidget(this);
        auto *functions = new QVBoxLayout(m_functionBox);
        functions->setContentsMargins(0, 0, 0, 0);
        functions->addWidget(stockListTitle(QStringLiteral("stock_list_functions"), m_functionBox));
        functions->addWidget(sidewaysStrip(44, m_functionChips, {}, m_functionBox));
        m_functionChips->setSpacing(12);
        body->addWidget(m_functionBox);
    }
    body->addWidget(stockListTitle(QStringLiteral("stock_list_stocks"), this));

    if (m_picker) {
        auto *line = new QHBoxLayout();
        const TextStyle style = theme.titleSmall.withWeight(700).withColor(kStockListPickerText);
        auto *name = new QLabel(i18n(QStringLiteral("stock_list_add_to"),
                                     {{QStringLiteral("name"), m_picker->list().name}}),
                                this);
        name->setStyleSheet(style.styleSheet() + QStringLiteral(" font-size: 14px;"));
        m_counter = new QLabel(this);
        m_counter->setObjectName(QStringLiteral("stockListCounter"));
        line->addWidget(name, 1);
        line->addWidget(m_counter);
        body->addLayout(line);

        // The button joins no layout; it floats over the area, and resizeEvent() places it.
        m_addButton =
            new RoundedTovraButton({.title = i18n(QStringLiteral("stock_list_add_button")),
                                    .onPressed = [this] { pressAdd(); },
                                    .cornerRadius = 8,
                                    .textColor = QColor(Qt::white)},
                                   this);
        m_addButton->setObjectName(QStringLiteral("stockListAddButton"));
        m_addButton->setFixedHeight(kStockListAddButtonHeight);
        renderCounter();
    }
    column->addLayout(body);
}

// Runs on each changed signal, so a strip is rebuilt only when its words differ from those shown.
// Other changes leave the existing chips in place.
void StockListScreenV2::renderChips()
{
    if (m_suggestionBox && m_shownSuggestions != m_model->suggestions()) {
        m_shownSuggestions = m_model->suggestions();
        stockListClear(m_suggestionChips);
        const ThemeData &theme = ThemeModel::current();
        for (const QString &keyword : m_shownSuggestions) {
            auto *chip = new QPushButton(keyword, m_suggestionChips->parentWidget());
            chip->setObjectName(QStringLiteral("stockListSuggestion"));
            chip->setCursor(Qt::PointingHandCursor);
            chip->setFixedHeight(24);
            chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2;"
                                               " border-radius: 12px; padding: 0 10px; %3 }")
                                    .arg(kStockListChipFill.name(), theme.primaryColor.name(),
                                         theme.bodySmall.styleSheet()));
            // keyword is captured by value, since the loop's reference points into
            // m_shownSuggestions, which the next rebuild replaces.
            connect(chip, &QPushButton::clicked, this,
                    [this, keyword] { pickSuggestion(keyword); });
            m_suggestionChips->addWidget(chip);
        }
        m_suggestionChips->addStretch(1);
        m_suggestionBox->setVisible(!m_shownSuggestions.isEmpty());
    }
    if (m_functionBox && m_shownFunctions != m_model->functions()) {
        m_shownFunctions = m_model->functions();
        stockListClear(m_functionChips);
        const ThemeData &theme = ThemeModel::current();
        for (const QString &name : m_shownFunctions) {
            auto *chip = new QPushButton(m_functionChips->parentWidget());
            // One name yields three others: "abc" gives the object name stockListFunction_abc, the
            // icon abc.svg and the text key abc_func. A new function needs its icon and text under
            // that pattern.
            chip->setObjectName(QStringLiteral("stockListFunction_") + name);
            chip->setCursor(Qt::PointingHandCursor);
            chip->setIcon(QIcon(assetsDir() + QStringLiteral("/icons/search_function/") + name +
                                QStringLiteral(".svg")));
            chip->setText(i18n(name + QStringLiteral("_func")));
            chip->setStyleSheet(
                QStringLiteral("QPushButton { background: %1; border: none; border-radius: 8px;"
                               " padding: 8px 12px; %2 }")
                    .arg(kStockListChipFill.name(), theme.bodyMedium.withWeight(700)
                                                        .withColor(kStockListFunctionLabel)
                                                        .styleSheet()));
            connect(chip, &QPushButton::clicked, this, [this, name] { m_model->toFunction(name); });
            m_functionChips->addWidget(chip);
        }
        m_functionChips->addStretch(1);
        m_functionBox->setVisible(!m_shownFunctions.isEmpty());
    }
}

// m_counter is made only with a picker, so testing it covers m_picker too. 20/20 keeps the muted
// colour; 18 symbols and 3 picks show 21/20 in the alert colour.
void StockListScreenV2::renderCounter()
{
    if (!m_counter)
        return;
    const ThemeData &theme = ThemeModel::current();
    m_counter->setText(m_picker->counterText());
    const QColor colour = m_picker->isOverLimit() ? kStockListAlert : kStockListPickerText;
    m_counter->setStyleSheet(theme.titleSmall.withWeight(700).withColor(colour).styleSheet() +
                             QStringLiteral(" font-size: 14px;"));
}

// Searches by itself after filling the field, rather than counting on the field to report the new
// text.
void StockListScreenV2::pickSuggestion(const QString &keyword)
{
    m_searchText = keyword;
    if (m_searchField)
        m_searchField->setText(keyword);
    m_model->onSearch(keyword);
}

StockCardStatus StockListScreenV2::statusOf(const QString &symbol) const
{
    if (!m_args.isMultiSelect)
        return StockCardStatus::add;
    return m_args.selectedStocks.contains(symbol) ? StockCardStatus::picked : StockCardStatus::pick;
}

void StockListScreenV2::setSelection(bool isMultiSelect, QSet<QString> selected)
{
    m_args.isMultiSelect = isMultiSelect;
    m_args.selectedStocks = std::move(selected);
    // Comes after m_args is updated, because statusOf() reads the selection from there.
    m_area->refreshRows();
}

// One target gets the tap, in the order onChosen, onTap, stock detail. onTap receives only the
// quote, which may be empty; the others get the symbol.
void StockListScreenV2::tapRow(const CompanySimple &company, const std::optional<Stock> &quote)
{
    const bool isSearch = !m_args.isTrading && !m_args.sector && !m_args.icbCode;
    // Recorded before the callbacks, and in choosing mode too.
    if (isSearch)
        if (const auto &recent = stockListWatchHooks().updateRecentStock)
            recent(company.symbol);
    if (m_args.onChosen)
        m_args.onChosen(company.symbol);
    else if (m_args.onTap)
        m_args.onTap(quote);
    else
        m_model->navigator().toDetail(company.symbol, company.cwDetail);
}

void StockListScreenV2::tapStatus(const QString &symbol)
{
    if (m_picker) {
        // Unpicking always works, while a pick beyond 20 picks is refused and never reaches
        // onSelectionChanged. The list's own symbols do not count here: 15 of them with 10 picks
        // show 25/20.
        if (!m_picker->toggle(symbol)) {
            showFailure(i18n(QStringLiteral("stock_list_limit")));
            return;
        }
        renderCounter();
        m_area->refreshRows();
    }
    if (m_args.onSelectionChanged)
        m_args.onSelectionChanged(symbol);
}

void StockListScreenV2::pressAdd()
{
    if (!m_picker)
        return;
    // The total is checked only now, so the user may go over and unpick again. 15 symbols and 10
    // picks give a count of 5, and the page stays open.
    if (const auto refusal = m_picker->refusal()) {
        showFailure(*refusal);
        return;
    }
    // The merged copy is made before onBack(), so the update after it needs nothing from the
    // screen.
    const StockListWatchList list = m_picker->merged();
    if (m_args.onBack)
        m_args.onBack();
    if (const auto &update = stockListWatchHooks().updateWatchList)
        update(list);
}

// Keeps the floating button at the bottom and above the area. On a 400 by 800 page with paddings
// of 16 it sits at x 16 and y 800 - 48 - 16 = 736, and is 400 - 32 = 368 wide.
void StockListScreenV2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_addButton)
        return;
    const int side = int(SizeConfig::horizontalPadding());
    m_addButton->setGeometry(
        side, height() - kStockListAddButtonHeight - int(SizeConfig::verticalPadding()),
        width() - 2 * side, kStockListAddButtonHeight);
    m_addButton->raise();
}

void StockListScreenV2::mousePressEvent(QMouseEvent *event)
{
    // A tap outside the controls takes the keyboard away.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

} // namespace tovra::market
