/*
 * Assembles the awards screen: a header with a promo code box and two tabs above a stack of two
 * pages, one per award status. Both pages share the screen's `AwardChangeNotifier`. Pull gestures,
 * the retry button and the cards' receive buttons start its coroutines, and each change it
 * announces makes a page rebuild its content from the current state. Since the pages hold the
 * notifier by reference, the screen has to tear them down first.
 */
#include "features/promotion/award/ui/award_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/promotion/award/ui/award_card.h"
#include "features/promotion/award/ui/award_change_notifier.h"
#include "features/promotion/navigation/award_navigator.h"
#include "features/promotion/ui/widgets/promotion_style.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/states/activity_indicator.h"
#include "widgets/states/empty_state_list_view.h"
#include "widgets/states/error_retry_normal.h"
#include "widgets/theme/home_bg_gradient.h"
#include "widgets/theme/palette.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tovra::promotion {

namespace {

constexpr int kAwardCardGap = 12;
constexpr int kAwardTabBarHeight = 44;

int awardSearchBoxHeight()
{
    return int(std::min(42.0, SizeConfig::calculateHeight(42)));
}

} // namespace

AwardAppBarDelegate::AwardAppBarDelegate(int initialTab, std::function<void()> onBack,
                                         std::function<void()> onPromotion, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AwardAppBarDelegate"));
    // Sets both the button's height and the band's end. With a box of 42 the band is the app bar's
    // height plus 21 plus 8; the box starts 8 below the bar, so the band ends at its middle.
    const int box = awardSearchBoxHeight();
    // The box sits half inside the band.
    m_bandHeight = TovraAppBar::kHeight + box / 2 + 8;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TovraAppBar(
        {.title = i18n(QStringLiteral("gift")), .onBack = std::move(onBack), .inverted = true},
        this));
    column->addSpacing(8);

    auto *promo = new QPushButton(i18n(QStringLiteral("enter_promo_code")), this);
    promo->setObjectName(QStringLiteral("awardPromotionBox"));
    promo->setCursor(Qt::PointingHandCursor);
    promo->setFixedHeight(box);
    promo->setStyleSheet(QStringLiteral("QPushButton { background: white; border: none; "
                                        "border-radius: 8px; text-align: left; padding: 0 16px; "
                                        "color: %1; font-size: 14px; }")
                             .arg(promotionMutedColor().name()));
    auto *shadow = new QGraphicsDropShadowEffect(promo);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor::fromRgba(palette::kShadowSoft));
    promo->setGraphicsEffect(shadow);
    connect(promo, &QPushButton::clicked, this, [onPromotion = std::move(onPromotion)] {
        if (onPromotion)
            onPromotion();
    });
    auto *promoRow = new QHBoxLayout;
    const int side = int(SizeConfig::horizontalPadding());
    promoRow->setContentsMargins(side, 0, side, 0);
    promoRow->addWidget(promo);
    column->addLayout(promoRow);
    column->addSpacing(8);

    m_tabs = new TovraTabBar({i18n(QStringLiteral("unreceived")), i18n(QStringLiteral("received"))},
                             false, this);
    m_tabs->setObjectName(QStringLiteral("awardTabs"));
    m_tabs->setFixedHeight(kAwardTabBarHeight);
    // Set before the screen connects to the tab bar, so this choice does not reach the page stack;
    // the screen selects the matching page itself.
    m_tabs->setCurrentIndex(initialTab);
    column->addWidget(m_tabs);
}

void AwardAppBarDelegate::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // White goes first over the whole header, then the gradient over its top part, which leaves
    // the lower half of the box and the tabs on white.
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(0, 0, width(), m_bandHeight), homeBgGradient(width()));
}

// Ties one list to its half of the notifier. The status is fixed for the page's life and decides
// which refresh controller, which coroutines and which state it uses.
AwardTabPage::AwardTabPage(AwardChangeNotifier &notifier, AwardStatus status, QWidget *parent)
    : QWidget(parent), m_notifier(notifier), m_status(status)
{
    setObjectName(status == AwardStatus::pending ? QStringLiteral("awardUnreceivedPage")
                                                 : QStringLiteral("awardReceivedPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new ScrollPage({}, this);
    layout->addWidget(m_list);
    const bool pending = status == AwardStatus::pending;
    RefreshController &controller =
        pending ? m_notifier.unreceivedRefresh() : m_notifier.receivedRefresh();
    m_refresher = new SmartRefresher(m_list, controller);
    // Passing `false` keeps the present cards on screen during a pull to refresh, whereas the
    // retry button passes `true` to replace the error with the loading indicator.
    connect(&controller, &RefreshController::refreshRequested, this, [this, pending] {
        launch(this, pending ? m_notifier.reloadUnreceivedAwards(false)
                             : m_notifier.reloadReceivedAwards(false));
    });
    connect(&controller, &RefreshController::loadRequested, this, [this, pending] {
        launch(this, pending ? m_notifier.loadMoreUnreceivedAwards()
                             : m_notifier.loadMoreReceivedAwards());
    });
    // The signal does not say which list changed, so a change in one tab's list rebuilds the other
    // page too.
    connect(&m_notifier, &CoreChangeNotifier::changed, this, &AwardTabPage::render);
    // The signal reports later changes only; this first call fills the page with the state as it
    // is now.
    render();
}

AwardTabPage::~AwardTabPage()
{
    // Cut first, so that a change announced during teardown cannot call `render` on a page that is
    // partly destroyed.
    disconnect(&m_notifier, nullptr, this, nullptr);
    // Deleted by hand while the list and the controller it works on still exist; `m_list` is a
    // child widget and goes later, in the base destructor.
    delete m_refresher;
}

// Builds a completely new content widget each time instead of updating the old one, so no widget
// in it needs to follow state changes.
void AwardTabPage::render()
{
    const bool pending = m_status == AwardStatus::pending;
    const AwardListState &state = pending ? m_notifier.unreceived() : m_notifier.received();
    const int side = int(SizeConfig::horizontalPadding());
    auto *content = new QWidget();
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(side, 16, side, 16);
    column->setSpacing(kAwardCardGap);
    // The order of the branches matters. Once an error and the loading state are ruled out,
    // `state.awards` must hold a value, which is what lets the last two branches dereference it.
    if (state.error) {
        column->addWidget(new ErrorRetryNormal(
            [this, pending] {
                launch(this, pending ? m_notifier.reloadUnreceivedAwards(true)
                                     : m_notifier.reloadReceivedAwards(true));
            },
            state.error, content));
    } else if (state.isLoading()) {
        column->addWidget(new ActivityIndicator(false, content), 0, Qt::AlignHCenter);
    } else if (state.awards->items.isEmpty()) {
        auto *title = promotionLabel(i18n(QStringLiteral("award_title_empty")), 16, 700,
                                     ctl::textColor(), content);
        auto *line = promotionLabel(i18n(QStringLiteral("award_sub_title_empty")), 14, 400,
                                    promotionMutedColor(), content);
        title->setAlignment(Qt::AlignCenter);
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(new EmptyStateListView(
            {.children = {title, line}, .imageAsset = QStringLiteral("promotions/award_empty.png")},
            content));
    } else {
        for (const Award &award : state.awards->items) {
            // The callbacks keep their own copy of the award. The loop's reference points into the
            // notifier's list, which the next stream value replaces, possibly while this card
            // still exists.
            column->addWidget(new AwardCard(
                {.award = award,
                 .showReceive = pending,
                 .onTap = [this, award] { m_notifier.navigator().showDetailAward(award); },
                 .onReceive = [this, award] { launch(this, m_notifier.receiveAward(award)); }},
                content));
        }
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    column->addStretch(1);
    m_list->setContent(content);
    // Pulling down is off while loading or showing an error, where the retry button takes over.
    // Pulling up also needs awards left to fetch: 20 held of 45 allows it, 45 of 45 does not.
    const bool listShown = state.awards && !state.error;
    m_refresher->setEnablePullDown(listShown);
    m_refresher->setEnablePullUp(state.canLoadMore());
}

AwardScreen::AwardScreen(std::unique_ptr<AwardChangeNotifier> notifier, int initialTab,
                         std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_notifier(std::move(notifier))
{
    setObjectName(QStringLiteral("AwardScreen"));
    // There are two tabs, so an index outside their range goes to the nearest one: -1 opens tab 0
    // and 5 opens tab 1.
    const int tab = std::clamp(initialTab, 0, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The header's callback captures the navigator itself, not the notifier, so the navigator has
    // to outlive the header.
    AwardNavigator &navigator = m_notifier->navigator();
    m_header = new AwardAppBarDelegate(
        tab, std::move(onBack), [&navigator] { navigator.toPromotion(); }, this);
    layout->addWidget(m_header);
    m_pages = new QStackedWidget(this);
    // The order of the pages has to match the tab labels, unreceived at 0 and received at 1,
    // because the tab index is used directly as the page index.
    m_pages->addWidget(new AwardTabPage(*m_notifier, AwardStatus::pending, m_pages));
    m_pages->addWidget(new AwardTabPage(*m_notifier, AwardStatus::received, m_pages));
    m_pages->setCurrentIndex(tab);
    layout->addWidget(m_pages, 1);
    connect(m_header->tabBar(), &TovraTabBar::currentChanged, m_pages,
            &QStackedWidget::setCurrentIndex);
}

// As child widgets the pages would otherwise be deleted by the base destructor, after the
// `m_notifier` member is already gone. Deleting them here also removes them from the child list,
// so they are not deleted twice.
AwardScreen::~AwardScreen()
{
    // The pages read the holder until they are gone.
    delete m_pages;
    m_notifier->dispose();
}

int AwardScreen::currentTab() const
{
    return m_pages->currentIndex();
}

// Returns null for an index without a page, since the stack then gives a null widget and the cast
// passes it on.
AwardTabPage *AwardScreen::page(int index) const
{
    return qobject_cast<AwardTabPage *>(m_pages->widget(index));
}

} // namespace tovra::promotion
