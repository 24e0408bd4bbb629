/*
 * Provides the keyword chip rows and the shortcut buttons of the search page. SearchKeywordRows
 * listens to the bloc, hands the state's lists to its chip rows and turns taps back into events,
 * so a tapped chip changes nothing until the bloc answers. A chip row rebuilds its chips when its
 * list differs and hides itself when the list is empty. The shortcuts bypass the bloc and navigate
 * directly. One of them depends on a process-wide gate that is set from outside.
 */
#include "features/search_global/ui/search_keyword_views.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/market/market_injector.h"
#include "features/market/stock_kit/navigation/stock_list_navigator.h"
#include "features/saving_product/saving_product_routes.h"
#include "features/search_global/ui/global_search_bloc.h"
#include "widgets/lists/sideways_strip.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tovra::search_global {

namespace {

const QColor kKeywordChipFill = QColor(palette::kChipFill);
const QColor kKeywordDivider = QColor(palette::kBand);
const QColor kKeywordFunctionLabel = QColor(palette::kFunctionLabel);

// One gate for the whole process, created empty on first use. The static inside the function
// avoids any dependence on initialisation order between source files.
std::function<bool()> &savingsGate()
{
    static std::function<bool()> gate;
    return gate;
}

QWidget *searchDivider(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(4);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(kKeywordDivider.name()));
    return line;
}

QLabel *searchTitle(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    title->setStyleSheet(ThemeModel::current().titleSmall.withWeight(700).styleSheet());
    return title;
}

} // namespace

// Replaces the gate for buttons that already exist too, because they ask it at the moment of the
// tap. An empty function closes the shortcut.
void setSearchSavingsGate(std::function<bool()> verified)
{
    savingsGate() = std::move(verified);
}

// Args.action is optional. Once the header layout is installed the action becomes a child of this
// view and is deleted with it, whatever parent it had before.
SearchKeywordBaseView::SearchKeywordBaseView(Args args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(0);
    auto *head = new QHBoxLayout();
    head->setContentsMargins(16, 0, 16, 0);
    head->addWidget(searchTitle(m_args.title, this), 1);
    if (m_args.action)
        head->addWidget(m_args.action);
    column->addLayout(head);
    // sidewaysStrip also supplies the layout that m_chips points to, so m_chips can be used only
    // after this call.
    column->addWidget(sidewaysStrip(52, m_chips, {16, 0, 16, 0}, this));
    m_chips->setSpacing(8);
    column->addWidget(searchDivider(this));
    // Hidden until setKeywords brings a list that is not empty, so a title never stands above an
    // empty strip.
    hide();
}

// Called after every state change, so an unchanged list returns early and keeps its chips. The
// layout is checked as well: on the first call with an empty list the keywords already match, but
// nothing has been built yet.
void SearchKeywordBaseView::setKeywords(const QStringList &keywords)
{
    if (keywords == m_keywords && !m_chips->isEmpty())
        return;
    m_keywords = keywords;
    // takeAt hands over the layout item but not its widget, so both are released here. The
    // trailing stretch has no widget. Chips go through deleteLater because this may run inside the
    // click of one of them.
    while (QLayoutItem *item = m_chips->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const ThemeData &theme = ThemeModel::current();
    for (qsizetype i = 0; i < keywords.size(); ++i) {
        const QString keyword = keywords.at(i);
        // With highlightTop, positions 0 and 1 get the flame: for three keywords a, b and c, a and
        // b are marked and c is plain.
        const bool hot = m_args.highlightTop && i < 2;
        auto *chip = new QPushButton((hot ? QStringLiteral("🔥 ") : QString()) + keyword,
                                     m_chips->parentWidget());
        chip->setObjectName(QStringLiteral("searchKeywordChip"));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFixedHeight(32);
        chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none;"
                                           " border-radius: 16px; padding: 0 12px; %2 }")
                                .arg(kKeywordChipFill.name(), theme.bodyMedium.styleSheet()));
        // Captures the bare keyword, so the flame shown on a hot chip never reaches the search.
        connect(chip, &QPushButton::clicked, this, [this, keyword] {
            if (m_args.onTap)
                m_args.onTap(keyword);
        });
        m_chips->addWidget(chip);
    }
    // Keeps the chips together at the start of the strip. It also leaves one item in the layout
    // when the list is empty, which the early return above relies on.
    m_chips->addStretch(1);
    setVisible(!keywords.isEmpty());
}

// Suggestions are always built. History and hot keywords are created together for Shown::allRows,
// and otherwise stay out of the layout and get no updates.
SearchKeywordRows::SearchKeywordRows(GlobalSearchBloc &bloc, Shown shown, QWidget *parent)
    : QWidget(parent), m_bloc(bloc)
{
    // One handler serves all rows: a tap on a suggestion, a past search or a hot keyword adds the
    // same SetKeywordEvent.
    const auto setKeyword = [this](const QString &keyword) {
        m_bloc.add(SetKeywordEvent{keyword});
    };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_suggestions = new SearchKeywordBaseView(
        {.title = i18n(QStringLiteral("search_suggestion_title")), .onTap = setKeyword}, this);
    column->addWidget(m_suggestions);
    if (shown == Shown::allRows) {
        // Built before the history row because it is passed in as that row's action, which places
        // it beside the title. It is therefore hidden along with the row when there is no history.
        auto *clear =
            new QPushButton(QIcon(assetsDir() + QStringLiteral("/search_global/ic_trash.svg")),
                            i18n(QStringLiteral("search_history_clear")), this);
        clear->setObjectName(QStringLiteral("searchHistoryClear"));
        clear->setFlat(true);
        clear->setIconSize(QSize(14, 14));
        clear->setCursor(Qt::PointingHandCursor);
        connect(clear, &QPushButton::clicked, this,
                [this] { m_bloc.add(ClearSearchHistoryEvent{}); });
        m_history =
            new SearchKeywordBaseView({.title = i18n(QStringLiteral("search_history_title")),
                                       .onTap = setKeyword,
                                       .action = clear},
                                      this);
        m_hot = new SearchKeywordBaseView({.title = i18n(QStringLiteral("search_hot_title")),
                                           .onTap = setKeyword,
                                           .highlightTop = true},
                                          this);
        column->addWidget(m_history);
        column->addWidget(m_hot);
    }
    connect(&m_bloc, &CoreBlocBase::stateChanged, this, &SearchKeywordRows::render);
    // Shows what the state holds already, since the signal reports later changes only.
    render();
}

// Passes all lists on at each state change and leaves it to the rows to skip those that did not
// change.
void SearchKeywordRows::render()
{
    const GlobalSearchState &state = m_bloc.state();
    m_suggestions->setKeywords(state.keywordSuggestions);
    // Tests m_history for both rows, because m_hot is created in the same branch.
    if (!m_history)
        return;
    // Reverses a copy, as the state keeps the oldest first: a, b, c is shown as c, b, a.
    QStringList newestFirst = state.keywordHistory;
    std::reverse(newestFirst.begin(), newestFirst.end());
    m_history->setKeywords(newestFirst);
    m_hot->setKeywords(state.hotKeywords);
}

// Builds a fixed set of buttons once. It has no link to the search state, so nothing here is
// redrawn later.
SearchFunctionView::SearchFunctionView(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(0);
    auto *head = new QHBoxLayout();
    head->setContentsMargins(16, 0, 16, 0);
    head->addWidget(searchTitle(i18n(QStringLiteral("stock_list_functions")), this));
    column->addLayout(head);
    // Filled in by sidewaysStrip, and not usable before that call.
    QHBoxLayout *buttons = nullptr;
    column->addWidget(sidewaysStrip(68, buttons, {16, 0, 16, 0}, this));
    buttons->setSpacing(12);
    column->addWidget(searchDivider(this));

    // label is a translation key, and icon names both the SVG file and the end of the button's
    // object name.
    struct Shortcut
    {
        const char *label;
        const char *icon;
        std::function<void()> run;
    };
    // Looks the navigator up at each tap, so building the view does not need it.
    const auto navigator = []() -> market::StockListNavigator & {
        return market::marketInjector().get<market::StockListNavigator>();
    };
    const std::array<Shortcut, 4> shortcuts{{
        {"deposit_func", "ic_func_deposit", [navigator] { navigator().toDeposit(); }},
        {"buy_func", "ic_func_buy", [navigator] { navigator().toBuy(); }},
        {"sell_func", "ic_func_sell", [navigator] { navigator().toSell(); }},
        {"search_func_saving", "ic_func_saving",
         [] {
             // A gate that was never set, or that returns false, makes the tap do nothing. The
             // first test matters because calling an empty std::function throws.
             if (savingsGate() && savingsGate()())
                 launch(nullptr, locator().get<NavigationServiceType>().push(
                                     saving_product::kSavingMainRoute));
         }},
    }};
    const ThemeData &theme = ThemeModel::current();
    for (const Shortcut &shortcut : shortcuts) {
        auto *button =
            new QPushButton(QIcon(assetsDir() + QStringLiteral("/search_global/") +
                                  QLatin1String(shortcut.icon) + QStringLiteral(".svg")),
                            i18n(QLatin1String(shortcut.label)), buttons->parentWidget());
        button->setObjectName(QStringLiteral("searchFunction_") + QLatin1String(shortcut.icon));
        button->setIconSize(QSize(24, 24));
        button->setFixedHeight(44);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; border: none; border-radius: 8px;"
                           " padding: 0 12px; %2 }")
                .arg(kKeywordChipFill.name(), theme.bodyMedium.withWeight(700)
                                                  .withColor(kKeywordFunctionLabel)
                                                  .styleSheet()));
        // The connection keeps its own copy of run, so the local array may go out of scope when
        // the constructor ends.
        connect(button, &QPushButton::clicked, this, shortcut.run);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
}

} // namespace tovra::search_global
