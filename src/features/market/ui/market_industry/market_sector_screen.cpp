/*
 * Builds the page of one industry or group: a header with banner, name, stock count and pick
 * buttons that scrolls away above a stock list. The constructor asks the bloc for the sector by
 * its code; onState() stores name and count, then asks for the banner and the companies. Picks
 * take another path: the list reports symbols to StockPickControls, whose selectionChanged signal
 * leads to render(). Both paths end in render(), which rewrites the title, hands the picks to the
 * list, refits the header and updates the bar's title through onScrolled().
 */
#include "features/market/ui/market_industry/market_sector_screen.h"

#include "core/i18n.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/stock_kit/market_stocks/stock_pick_controls.h"
#include "features/market/stock_kit/stock_list/stock_list_screen_v2.h"
#include "features/market/ui/market_place/market_place_bloc.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/create_list_button.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/network_image_with_tovra_holder.h"
#include "widgets/lists/nested_scroll_view.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::market {

namespace {

constexpr int kTitleSlide = 12;
// Allowances for the two rows below the banner, taken off its height so that the whole header
// comes close to the expanded height.
constexpr int kSectorTitleRow = 40;
constexpr int kSectorActionRow = 52;

StockListScreenV2 *sectorStockList(MarketSectorScreen::Kind kind, const QString &code,
                                   StockPickControls *picks, QWidget *parent)
{
    // An industry code and a group code filter through different arguments; the one not used keeps
    // its default.
    StockListScreenV2::Args args;
    if (kind == MarketSectorScreen::Kind::industry)
        args.icbCode = code;
    else
        args.sector = code;
    // The pointer is held bare, so the controls must live as long as the list can report a symbol.
    args.onSelectionChanged = [picks](const QString &symbol) { picks->toggle(symbol); };
    args.showFunctions = true;
    return new StockListScreenV2(std::move(args), parent);
}

} // namespace

MarketSectorScreen::MarketSectorScreen(Kind kind, QString code,
                                       std::unique_ptr<MarketPlaceBloc> bloc,
                                       std::function<void()> onPop, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_code(std::move(code))
    , m_bloc(std::move(bloc))
    , m_onPop(std::move(onPop))
    , m_expandedHeight(int(SizeConfig::calculateVertical(210)))
{
    setObjectName(kind == Kind::industry ? QStringLiteral("MarketIndustryScreen")
                                         : QStringLiteral("MarketGroupScreen"));
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, theme.scaffoldBackgroundColor);
    const int side = int(SizeConfig::horizontalPadding());

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The name is not known yet; onScrolled() fills in the title once the banner has nearly gone.
    m_appBar = new TovraAppBar({.title = QString(),
                                .onBack = [this] { back(); },
                                .divider = true,
                                .backgroundColor = theme.scaffoldBackgroundColor},
                               this);
    page->addWidget(m_appBar);

    // The banner, the name and the action scroll away above the list before the list moves.
    m_header = new QWidget();
    fillBackground(*m_header, theme.scaffoldBackgroundColor);
    auto *header = new QVBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    // Starts without an address, which comes later with LoadBannerState.
    m_banner = new NetworkImageWithTovraHolder(QString(), ImageFit::cover, std::nullopt, m_header);
    // At an expanded height of 210 a group's banner is 210 - 40 - 52 = 118 high and an industry's
    // 178.
    m_banner->setFixedHeight(m_expandedHeight + (kind == Kind::industry ? 60 : 0) -
                             kSectorTitleRow - kSectorActionRow);
    header->addWidget(m_banner);
    // The suggested name is read when it is asked for, because m_headerTitle stays empty until the
    // bloc answers.
    m_picks = new StockPickControls(
        {.suggest = [this] { return m_headerTitle; }, .clearText = i18n("market_clear_all_picks")},
        m_header);
    auto *titleRow = new QHBoxLayout();
    titleRow->setContentsMargins(side, 8, side, 8);
    m_title = new QLabel(m_header);
    // Rich text lets one label show the name and the count in two colours.
    m_title->setTextFormat(Qt::RichText);
    // With its width hint ignored, a long name cannot widen the page; the label takes what the
    // counter leaves.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_picks->counter());
    header->addLayout(titleRow);
    auto *actionRow = new QVBoxLayout();
    actionRow->setContentsMargins(side, 0, side, 8);
    actionRow->addWidget(m_picks->createButton());
    actionRow->addWidget(m_picks->clearButton());
    header->addLayout(actionRow);

    m_scroll = new NestedScrollView(this);
    // Measured after the rows have been added, since the size hint comes from them.
    m_scroll->addHeader(m_header, NestedScrollView::HeaderMode::scrolling,
                        m_header->sizeHint().height());
    m_list = sectorStockList(kind, m_code, m_picks, m_scroll);
    m_scroll->setBody(m_list);
    page->addWidget(m_scroll, 1);

    // This row stands outside the scroll view, so the done button stays in place while the list
    // moves.
    auto *doneRow = new QHBoxLayout();
    doneRow->setContentsMargins(side, 8, side, side);
    doneRow->addWidget(m_picks->doneButton());
    page->addLayout(doneRow);

    connect(m_picks, &StockPickControls::selectionChanged, this, &MarketSectorScreen::render);
    connect(m_scroll, &NestedScrollView::offsetChanged, this, &MarketSectorScreen::onScrolled);
    connect(m_bloc.get(), &CoreBlocBase::stateChanged, this, &MarketSectorScreen::onState);
    // Asked for after the connections are made, so that even an immediate answer reaches
    // onState().
    if (kind == Kind::industry)
        m_bloc->add(place::GetIndustryByCode{m_code});
    else
        m_bloc->add(place::GetGroupByCode{m_code});
    render();
}

// Defined here because deleting the bloc through its unique_ptr needs the complete MarketPlaceBloc
// type.
MarketSectorScreen::~MarketSectorScreen() = default;

// The kind selects the list's icbCode filter, the GetIndustryByCode request and the taller banner.
MarketIndustryScreen::MarketIndustryScreen(QString code, std::unique_ptr<MarketPlaceBloc> bloc,
                                           std::function<void()> onPop, QWidget *parent)
    : MarketSectorScreen(Kind::industry, std::move(code), std::move(bloc), std::move(onPop), parent)
{}

// The kind selects the list's sector filter and the GetGroupByCode request.
MarketGroupScreen::MarketGroupScreen(QString code, std::unique_ptr<MarketPlaceBloc> bloc,
                                     std::function<void()> onPop, QWidget *parent)
    : MarketSectorScreen(Kind::group, std::move(code), std::move(bloc), std::move(onPop), parent)
{}

QString MarketSectorScreen::headerText() const
{
    // The same name and count as render() shows, as plain text: "Banks" with 12 stocks gives
    // "Banks (12)".
    return m_headerTitle + QStringLiteral(" (") + QString::number(m_stockCount) +
           QStringLiteral(")");
}

void MarketSectorScreen::back()
{
    // While leave() uses the press for the selection, the screen stays; m_onPop may be empty.
    if (!m_picks->leave() && m_onPop)
        m_onPop();
}

void MarketSectorScreen::onState()
{
    // The members' answer is not shown here: the list below loads its own rows.
    const place::State &state = m_bloc->state();
    // get_if gives null for a state of another type, so states not named here only lead to a
    // render().
    if (const auto *industry = std::get_if<place::LoadIndustry>(&state)) {
        m_headerTitle = industry->industry.icbName;
        m_stockCount = int(industry->industry.stocks.size());
        // The banner comes back as a state of its own, and that branch leaves the name and count
        // set here alone.
        m_bloc->add(place::LoadBannerIndustryEvent{industry->industry});
        m_bloc->add(place::LoadCompaniesByIndustry{industry->industry.icbCode});
    } else if (const auto *group = std::get_if<place::LoadGroup>(&state)) {
        // The group's field is also called industry, but it carries title and code instead of
        // icbName and icbCode.
        m_headerTitle = group->industry.title;
        m_stockCount = int(group->industry.stocks.size());
        m_bloc->add(place::LoadBannerGroupEvent{group->industry});
        m_bloc->add(place::LoadCompaniesByIndustry{group->industry.code});
    } else if (const auto *banner = std::get_if<place::LoadBannerState>(&state)) {
        m_banner->setUrl(banner->bannerUrl);
    }
    render();
}

void MarketSectorScreen::onScrolled(int offset)
{
    // The bar's title shows once the banner has scrolled away, sliding in over its last 12 px.
    const double shown =
        std::clamp(1.0 + double(offset - m_banner->height()) / kTitleSlide, 0.0, 1.0);
    // With a banner 118 high, shown is 0 up to offset 106, 0.5 at 112 and 1 from 118 on.
    m_appBar->setTitle(shown > 0 ? m_headerTitle : QString());
    // The top margin shrinks from 12 to 0 as the title appears, 6 at the halfway point, which
    // makes it slide up.
    m_appBar->titleLabel()->setContentsMargins(0, int((1 - shown) * kTitleSlide), 0, 0);
}

void MarketSectorScreen::render()
{
    const ThemeData &theme = ThemeModel::current();
    // The first arg() call fills %1 to %3 and leaves %4 for the count. The name is escaped because
    // the label reads rich text, where an ampersand or angle bracket would be taken as markup.
    m_title->setText(
        QStringLiteral("<span style=\"color:%1; font-size:18px; font-weight:600;\">%3</span>"
                       "<span style=\"color:%2; font-size:18px; font-weight:600;\"> (%4)"
                       "</span>")
            .arg(theme.bodyLarge.color.name(), palette::css(palette::kTextHint),
                 m_headerTitle.toHtmlEscaped())
            .arg(m_stockCount));
    const StockPickSelection &selection = m_picks->selection();
    // A hidden counter takes no room in the row, so outside selection the name has the full width.
    m_picks->counter()->setVisible(selection.isSelecting());
    const QStringList &picked = selection.picked();
    // The list needs only to know which symbols are picked, so their order is dropped.
    m_list->setSelection(selection.isSelecting(), QSet<QString>(picked.cbegin(), picked.cend()));
    // The action row comes and goes with the selection.
    m_scroll->setHeaderHeight(0, m_header->sizeHint().height());
    // A new name or header height comes without any scrolling, so the bar's title is worked out
    // again for the present offset.
    onScrolled(m_scroll->outerOffset());
}

} // namespace tovra::market
