/*
 * Builds the statistics tab of a profile: a balance chart with period buttons, four trading
 * figures, and the holdings as a pie and a list. The tab listens to the profile bloc and swaps a
 * single body widget between a privacy notice, a skeleton and the statistics. Once built, the
 * statistics stay while the state still has them, and two inner parts update themselves: the chart
 * view from the same bloc, the holdings from a cubit owned by the body. The charts themselves come
 * from hooks, and the code copes with a hook that is not set.
 */
#include "features/community/profiles/ui/profile/cm_statistics_profile_tab.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/profiles/cm_profile_hooks.h"
#include "features/community/profiles/ui/profile/cm_block_indicator.h"
#include "features/community/profiles/ui/profile/cm_portfolio_view_cubit.h"
#include "features/community/profiles/ui/profile/cm_profile_bloc.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/tap_area.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/community_profile_palette.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace tovra::community {

namespace {

namespace profileColors = palette::community_profile;
using community_portfolio::CmBalancePeriodType;

// A balance history with fewer points than this is treated as too short to draw. The view then
// shows an icon instead of a chart, and a week this short makes it open on the month.
constexpr int kMinimumPoints = 3;
// Up to ten holdings go into the pie unfiltered. Above that, shares under 0.005, that is half a
// percent, are left out of the pie but not out of the list.
constexpr int kPieItemLimit = 10;
constexpr double kPieMinimumShare = 0.005;

QLabel *statLabel(const QString &text, TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style.styleSheet());
    return label;
}

// Brings its own side margins, because the body's column has none and lets each section set them.
QLabel *sectionTitle(const QString &text, QWidget *parent)
{
    auto *label = statLabel(text, TextStyle{16, 700, 22, QColor(palette::community::kInk)}, parent);
    label->setContentsMargins(16, 0, 16, 0);
    return label;
}

// Takes a fraction and not a percentage: 0.25 is multiplied to 25 before it is formatted.
QString percentText(double fraction)
{
    return text_helper::compatDoubleText(fraction * 100, 2) + QLatin1Char('%');
}

struct PeriodButton
{
    CmBalancePeriodType type;
    const char *labelKey;
};
// The buttons are created in this order, and renderButtons() matches button i with entry i. The
// table is thus the one place to add or move a period.
constexpr PeriodButton kPeriods[] = {
    {CmBalancePeriodType::oneWeek, "cm_profile_period_week"},
    {CmBalancePeriodType::oneMonth, "cm_profile_period_month"},
    {CmBalancePeriodType::threeMonths, "cm_profile_period_three_months"},
    {CmBalancePeriodType::all, "cm_profile_period_all"},
};

// Returns null both when there are no statistics and when this period has not arrived yet. The
// result points into the given state, so use it at once and do not keep it across an event or a
// state change.
const community_portfolio::CmBalancePeriod *periodOf(const CmProfileState &state,
                                                     CmBalancePeriodType type)
{
    if (!state.hasStatistics() || !state.balancePeriods)
        return nullptr;
    const auto it = state.balancePeriods->find(type);
    return it == state.balancePeriods->end() ? nullptr : &it->second;
}

// One figure with its icon and caption. The value comes in as finished text, so units and rounding
// are the caller's concern. Margins of 9 on both sides and the 22 px icon fill the 40 px square
// exactly.
QWidget *numberTile(const QString &label, const QString &icon, QRgb square, const QString &value,
                    QWidget *parent)
{
    auto *tile = new QWidget(parent);
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *box = new QWidget(tile);
    box->setFixedSize(40, 40);
    box->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;")
                           .arg(QColor(square).name(QColor::HexRgb)));
    auto *boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(9, 9, 9, 9);
    boxLayout->addWidget(cmSvg(icon, QSize(22, 22), box));
    row->addWidget(box);
    auto *texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(
        statLabel(label, TextStyle{12, 400, 16, QColor(palette::community::kMuted)}, tile));
    texts->addWidget(
        statLabel(value, TextStyle{14, 700, 20, QColor(palette::community::kInk)}, tile));
    row->addLayout(texts, 1);
    return tile;
}

} // namespace

// Relative change against the first value: from 200 to 250 gives 0.25, and from 200 to 150 gives
// -0.25. A first value of 0 counts as no change, which avoids dividing by zero.
double cmTotalChange(double first, double value)
{
    return first == 0 ? 0 : (value - first) / first;
}

// Sets up the fixed frame of chart area and buttons, picks the opening period and draws once.
// Later drawing replaces the chart widget alone; the change label and the buttons are kept.
CmBalanceChartView::CmBalanceChartView(CmProfileBloc &bloc, QWidget *parent)
    : QWidget(parent), m_bloc(bloc)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 0);
    column->setSpacing(12);
    m_chartArea = new QWidget(this);
    // A fixed height keeps the buttons below from jumping when the area switches between the
    // loading mark, the empty icon and the chart.
    m_chartArea->setFixedHeight(150);
    auto *area = new QVBoxLayout(m_chartArea);
    area->setContentsMargins(0, 0, 0, 0);
    m_change = new QLabel(m_chartArea);
    area->addWidget(m_change, 0, Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(m_chartArea);
    auto *buttons = new QHBoxLayout();
    buttons->setSpacing(8);
    for (const PeriodButton &period : kPeriods) {
        const CmBalancePeriodType type = period.type;
        auto *button = new TapArea([this, type] { selectPeriod(type); }, this);
        button->setObjectName(QStringLiteral("cmPeriodButton"));
        const QString label = i18n(QString::fromLatin1(period.labelKey));
        button->setAccessibleName(label);
        button->setFixedHeight(28);
        auto *layout = new QHBoxLayout(button);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *text = new QLabel(label, button);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        buttons->addWidget(button, 1);
        m_buttons.append(button);
    }
    column->addLayout(buttons);

    // A week with too short a history opens on the month.
    const CmProfileState &state = m_bloc.state();
    const auto *week = periodOf(state, CmBalancePeriodType::oneWeek);
    // Applies when the week is missing or short: two points switch to the month, three stay on the
    // week. The month has to be requested here, because selectPeriod(), which normally does so, is
    // not involved.
    if (state.hasStatistics() && (!week || week->points.size() < kMinimumPoints)) {
        m_current = CmBalancePeriodType::oneMonth;
        m_bloc.add(CmLoadMorePeriodEvent{CmBalancePeriodType::oneMonth});
    }
    // A state without statistics is ignored, since the tab that owns this view then takes it down.
    // Any other state redraws the chart, which also brings in a period that has just arrived.
    connect(&m_bloc, &CmProfileBloc::stateChanged, this, [this] {
        if (m_bloc.state().hasStatistics())
            renderChart();
    });
    renderButtons();
    renderChart();
}

// Requests the period and switches to it without waiting. Until its data is in the state,
// renderChart() shows the loading mark, and the state change that delivers it draws the chart.
// Choosing the current period again does nothing.
void CmBalanceChartView::selectPeriod(CmBalancePeriodType period)
{
    if (period == m_current)
        return;
    m_bloc.add(CmLoadMorePeriodEvent{period});
    m_current = period;
    renderButtons();
    renderChart();
}

void CmBalanceChartView::renderButtons()
{
    // Relies on buttons and table having the same order and length. The label is found by type, so
    // a button must hold just one QLabel.
    for (int i = 0; i < m_buttons.size(); ++i) {
        const bool selected = kPeriods[i].type == m_current;
        const QColor fill = selected ? QColor(profileColors::kAction) : QColor(Qt::white);
        const QColor border =
            selected ? QColor(profileColors::kAction) : QColor(profileColors::kChipBorder);
        m_buttons[i]->setStyleSheet(
            QStringLiteral("#cmPeriodButton{background:%1;border:1px solid %2;"
                           "border-radius:6px;}")
                .arg(fill.name(), border.name()));
        auto *text = m_buttons[i]->findChild<QLabel *>();
        text->setStyleSheet(
            TextStyle{13, 500, 18, selected ? QColor(Qt::white) : QColor(palette::community::kInk)}
                .styleSheet());
        m_buttons[i]->setAttribute(Qt::WA_StyledBackground, true);
    }
}

// Replaces the chart with one of three widgets: a loading mark if the period is not there, an icon
// if its history is too short, or the real chart. The object name given to each also decides its
// alignment further down.
void CmBalanceChartView::renderChart()
{
    if (m_chart) {
        // Deletion waits for the event loop, so the old chart must be hidden now or it would share
        // the area with the new one for a moment.
        m_chart->hide();
        m_chart->deleteLater();
    }
    m_chart = nullptr;
    const auto *period = periodOf(m_bloc.state(), m_current);
    auto *area = static_cast<QVBoxLayout *>(m_chartArea->layout());
    // A touched value belongs to the chart being removed. Kept, it would be compared with the
    // first value of the new period.
    m_touched.reset();
    if (!period) {
        m_first = m_last = 0;
        m_change->hide();
        m_chart = new QLabel(QStringLiteral("…"), m_chartArea);
        static_cast<QLabel *>(m_chart)->setAlignment(Qt::AlignCenter);
        m_chart->setObjectName(QStringLiteral("cmBalanceLoading"));
    } else if (period->points.size() < kMinimumPoints) {
        // Zero for both ends makes the header compute a change of 0, so no figure of the previous
        // period lingers behind the hidden label.
        m_first = m_last = 0;
        m_change->hide();
        m_chart = cmSvg(QStringLiteral("ic_area_chart.svg"), QSize(64, 64), m_chartArea);
        m_chart->setObjectName(QStringLiteral("cmBalanceEmpty"));
    } else {
        m_first = period->points.first().value;
        m_last = period->points.last().value;
        m_change->show();
        // The callbacks are handed to a widget made elsewhere, so they hold a guarded pointer and
        // check it. A call that comes after this view has gone then does nothing.
        const QPointer<CmBalanceChartView> self(this);
        const auto &hook = communityProfileHooks().balanceChart;
        // Without a hook an empty widget takes the chart's place, and the change label above it
        // still works. The first callback reports the value under the finger or pointer, the
        // second its release.
        m_chart = hook ? hook(
                             *period,
                             [self](double value) {
                                 if (self) {
                                     self->m_touched = value;
                                     self->renderHeader();
                                 }
                             },
                             [self] {
                                 if (self) {
                                     self->m_touched.reset();
                                     self->renderHeader();
                                 }
                             },
                             m_chartArea)
                       : new QWidget(m_chartArea);
        m_chart->setFixedHeight(100);
        m_chart->setObjectName(QStringLiteral("cmBalanceChart"));
    }
    // The real chart is set at the bottom so that the change label has room above it; the loading
    // mark and the icon are centred.
    area->addWidget(m_chart, 1,
                    m_chart->objectName() == u"cmBalanceChart"_qs ? Qt::AlignBottom
                                                                  : Qt::AlignCenter);
    renderHeader();
}

// Shows the change from the period's first value to the touched one, or to the last one when
// nothing is touched. With first 100 and last 120 it is a gain of 0.2; touching a point at 90
// turns it into a loss of 0.1.
void CmBalanceChartView::renderHeader()
{
    const double change = cmTotalChange(m_first, m_touched.value_or(m_last));
    const QRgb colour = change == 0  ? profileColors::kFlat
                        : change > 0 ? profileColors::kGain
                                     : profileColors::kLoss;
    const QString arrow = change == 0  ? QStringLiteral("➜ ")
                          : change > 0 ? QStringLiteral("▲ ")
                                       : QStringLiteral("▼ ");
    // The arrow and the colour carry the sign, so the number itself is written without one.
    m_change->setText(arrow + percentText(std::abs(change)));
    m_change->setStyleSheet(TextStyle{14, 700, 20, QColor(colour)}.styleSheet());
}

// Renders once by hand, because a bloc that already has its state need not emit again for a new
// listener.
CmStatisticsProfileTab::CmStatisticsProfileTab(CmProfileBloc &bloc, QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    connect(&m_bloc, &CmProfileBloc::stateChanged, this, [this] { render(m_bloc.state()); });
    render(m_bloc.state());
}

// Decides which body the state calls for and rebuilds it from scratch. The early return protects
// the chosen period, the grouping and the open chart from being reset by each small update; new
// periods reach the chart through its own connection.
void CmStatisticsProfileTab::render(const CmProfileState &state)
{
    // The shown statistics stay while only their periods or the profile's fields change.
    if (m_showsStatistics && state.hasStatistics())
        return;
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    // The chart view and the cubit are children of the old body and go with it, so their pointers
    // are cleared together with the body's.
    m_body = nullptr;
    m_chartView = nullptr;
    m_cubit = nullptr;
    // Must be reset before the branches below: otherwise the early return above would hold back
    // the next statistics although nothing is on display.
    m_showsStatistics = false;
    if (!state.isSuccess() || !state.profile)
        return;
    // The owner sees the statistics even when they are private, which needs a signed-in user whose
    // id matches the profile.
    const bool own = cmUser().userInfo() && cmUser().id() == state.profile->id;
    // Privacy is tested first, so a private profile of another user gets neither the skeleton nor
    // the figures. If no branch applies, the tab stays empty.
    if (!state.profile->isAnalysisPublic && !own)
        m_body = new CmBlockIndicator(i18n(QStringLiteral("cm_profile_private")), this);
    else if (state.kind == CmProfileStateKind::successLoadingStatistics)
        m_body = buildSkeleton();
    else if (state.hasStatistics())
        m_body = buildStatistics(state);
    if (m_body)
        m_column->addWidget(m_body);
}

QWidget *CmStatisticsProfileTab::buildSkeleton()
{
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("cmStatisticsSkeleton"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    const auto box = [body](int height, std::optional<int> width = {}) {
        return new BoxSkeleton({.width = width, .height = height, .cornerRadius = 8}, body);
    };
    column->addWidget(box(170));
    column->addWidget(box(22));
    column->addWidget(box(20, 120));
    // Two rows of two boxes, 40 px high, stand where the four figures will appear; the icon
    // squares of those tiles have the same height.
    for (int row = 0; row < 2; ++row) {
        auto *line = new QHBoxLayout();
        line->setSpacing(12);
        line->addWidget(box(40));
        line->addWidget(box(40));
        column->addLayout(line);
    }
    column->addWidget(box(20, 120));
    column->addWidget(box(184));
    return body;
}

// Builds the whole body from one state and leaves it to render() to place it. The figures are read
// here once, and later states that still have statistics do not refresh them.
QWidget *CmStatisticsProfileTab::buildStatistics(const CmProfileState &state)
{
    m_showsStatistics = true;
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("cmStatistics"));
    // Owned by the body, so a rebuilt tab starts with a new cubit and its default grouping.
    m_cubit = new CmPortfolioViewCubit(state.holdingStocks, body);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 16, 0, 8);
    column->setSpacing(0);
    column->addWidget(sectionTitle(i18n(QStringLiteral("cm_profile_balance_title")), body));
    m_chartView = new CmBalanceChartView(m_bloc, body);
    column->addWidget(m_chartView);
    column->addSpacing(16);
    column->addWidget(sectionTitle(i18n(QStringLiteral("cm_profile_stats_title")), body));
    column->addSpacing(16);

    const auto &numbers = state.statistics;
    auto *grid = new QWidget(body);
    grid->setObjectName(QStringLiteral("cmNumberArea"));
    auto *rows = new QVBoxLayout(grid);
    rows->setContentsMargins(16, 0, 16, 0);
    rows->setSpacing(16);
    auto *first = new QHBoxLayout();
    first->addWidget(numberTile(i18n(QStringLiteral("cm_room_trades_per_week")),
                                QStringLiteral("ic_transaction_per_week.svg"),
                                profileColors::kTilePerWeek, numbers.tradePerWeekStr(), grid));
    first->addWidget(numberTile(i18n(QStringLiteral("cm_room_gain_loss_ratio")),
                                QStringLiteral("ic_pl_ratio.svg"), profileColors::kTileRatio,
                                numbers.gainLossTransactionRatioStr(), grid));
    auto *second = new QHBoxLayout();
    second->addWidget(numberTile(i18n(QStringLiteral("cm_room_gain_average")),
                                 QStringLiteral("ic_arrow_up.svg"), profileColors::kTileGain,
                                 numbers.gainTransactionAvgStr(), grid));
    second->addWidget(numberTile(i18n(QStringLiteral("cm_room_loss_average")),
                                 QStringLiteral("ic_arrow_down.svg"), profileColors::kTileLoss,
                                 numbers.lossTransactionAvgStr(), grid));
    rows->addLayout(first);
    rows->addLayout(second);
    column->addWidget(grid);
    column->addSpacing(56);

    auto *header = new QWidget(body);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 0, 16, 8);
    headerRow->addWidget(statLabel(i18n(QStringLiteral("cm_profile_holdings")),
                                   TextStyle{16, 700, 22, QColor(palette::community::kInk)},
                                   header));
    headerRow->addStretch();
    // Created without an action, because the action needs the selector itself to place the menu
    // under it. It is set once the pointer exists.
    auto *selector = new TapArea({}, header);
    selector->setObjectName(QStringLiteral("cmPortfolioViewSelector"));
    selector->setAttribute(Qt::WA_StyledBackground, true);
    selector->setStyleSheet(
        QStringLiteral("#cmPortfolioViewSelector{border:1px solid %1;border-radius:6px;}")
            .arg(QColor(profileColors::kChipBorder).name()));
    auto *selectorRow = new QHBoxLayout(selector);
    selectorRow->setContentsMargins(10, 4, 10, 4);
    // The text is left empty here; renderHoldings() writes the current grouping into it, so the
    // label has to exist before that call.
    m_typeLabel =
        statLabel(QString(), TextStyle{13, 500, 18, QColor(profileColors::kAction)}, selector);
    selectorRow->addWidget(m_typeLabel);
    selector->setOnTap([this, selector] {
        QMenu menu(selector);
        for (const auto type : {CmPortfolioViewType::sector, CmPortfolioViewType::stock,
                                CmPortfolioViewType::cw, CmPortfolioViewType::etf})
            connect(menu.addAction(cmPortfolioViewTypeLabel(type)), &QAction::triggered, this,
                    [this, type] { m_cubit->switchViewType(type); });
        menu.exec(selector->mapToGlobal(QPoint(0, selector->height())));
    });
    headerRow->addWidget(selector);
    column->addWidget(header);

    m_holdings = new QWidget(body);
    column->addWidget(m_holdings);
    connect(m_cubit, &CmPortfolioViewCubit::stateChanged, this, [this] { renderHoldings(); });
    renderHoldings();
    return body;
}

// Redraws the holdings after a change of grouping: label, pie and one row per item. It must not
// run before the cubit, the type label and the first box exist.
void CmStatisticsProfileTab::renderHoldings()
{
    const CmPortfolioViewState &view = m_cubit->state();
    m_typeLabel->setText(cmPortfolioViewTypeLabel(view.type) + QStringLiteral(" ▾"));
    // The menu that switched the grouping may still be on the stack: rebuild in a new box.
    auto *old = m_holdings;
    m_holdings = new QWidget(old->parentWidget());
    old->parentWidget()->layout()->replaceWidget(old, m_holdings);
    old->hide();
    old->deleteLater();
    auto *column = new QVBoxLayout(m_holdings);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // With nothing to list, a message takes the place of both pie and rows.
    if (view.items.isEmpty()) {
        auto *empty =
            statLabel(i18n(QStringLiteral("cm_profile_no_holdings")),
                      TextStyle{13, 400, 18, QColor(palette::community::kMuted)}, m_holdings);
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(0, 24, 0, 24);
        column->addWidget(empty);
        return;
    }
    // Works on a copy, so the filter affects the pie alone. With 12 items, one at 0.004 is missing
    // from the pie but keeps its row; with 10 items it would be in both.
    auto pieItems = view.items;
    if (pieItems.size() > kPieItemLimit)
        pieItems.removeIf([](const auto &item) { return item.value < kPieMinimumShare; });
    // Without this hook the list simply follows the header, with no gap for the pie.
    if (const auto &hook = communityProfileHooks().portfolioChart) {
        QWidget *pie = hook(pieItems, m_holdings);
        pie->setFixedHeight(200);
        pie->setObjectName(QStringLiteral("cmPortfolioPie"));
        column->addWidget(pie);
    }
    for (qsizetype i = 0; i < view.items.size(); ++i) {
        const auto &item = view.items.at(i);
        // Lines go between rows: none above the first and none after the last.
        if (i > 0) {
            auto *divider =
                new CmFullWidthDivider(1, QColor(palette::community::kDivider), m_holdings);
            divider->setContentsMargins(16, 0, 0, 0);
            column->addWidget(divider);
        }
        auto *row = new QWidget(m_holdings);
        row->setObjectName(item.label);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(16, 10, 16, 10);
        line->setSpacing(8);
        auto *dot = new QWidget(row);
        dot->setFixedSize(14, 14);
        dot->setStyleSheet(
            QStringLiteral("background:%1;border-radius:7px;").arg(item.color.name()));
        line->addWidget(dot);
        line->addWidget(
            statLabel(item.label, TextStyle{14, 500, 20, QColor(palette::community::kInk)}, row));
        if (!item.subLabel.isEmpty()) {
            auto *second = statLabel(
                item.subLabel, TextStyle{12, 400, 16, QColor(palette::community::kMuted)}, row);
            second->setMinimumWidth(0);
            // The second label gives up its own width hint and takes the space left over. A long
            // text is then cut off instead of widening the row and pushing the percentage out.
            second->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            line->addWidget(second, 1);
        } else {
            // Fills the same space when there is no second label, which keeps the percentages
            // aligned at the right edge.
            line->addStretch(1);
        }
        // Uses the item's colour like the dot at the start of the row, so both ends of the row
        // read as one entry.
        line->addWidget(
            statLabel(percentText(item.value), TextStyle{14, 600, 20, item.color}, row));
        column->addWidget(row);
    }
}

} // namespace tovra::community
