/*
 * Shows the notifier's state as a page: a loading indicator until the first plans arrive, then a
 * scrolling body above a fixed band with two cards and the upgrade button. The constructor builds
 * the lasting frame and connects to the notifier; render then fills the body and the cards anew on
 * each change. Pulling down asks the notifier to reload, and the button asks it to confirm the
 * upgrade, with busyChanged deciding when the button can be pressed again. The screen owns the
 * notifier, so the destructor has to take the two apart in order.
 */
#include "features/premium/ui/current_plan_screen.h"

#include "core/i18n.h"
#include "features/premium/ui/current_plan_notes.h"
#include "features/premium/ui/current_plan_notifier.h"
#include "features/premium/ui/plan_card.h"
#include "features/premium/ui/plan_comparison_table.h"
#include "features/premium/ui/vip_banner_widget.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/states/activity_indicator.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tovra::premium {

namespace {

constexpr double kBandHeight = 246;
constexpr double kCardGap = 16;

// Used between the cards, above the button and in the card width; render's sum is right only while
// the layout uses this same gap.
int scaledGap()
{
    return int(SizeConfig::calculateWidth(kCardGap));
}

} // namespace

CurrentPlanScreen::CurrentPlanScreen(std::unique_ptr<CurrentPlanNotifier> notifier,
                                     std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_notifier(std::move(notifier))
{
    setObjectName(QStringLiteral("CurrentPlanScreen"));
    fillBackground(*this, ThemeModel::current().scaffoldBackgroundColor);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new TovraAppBar({.title = i18n(QStringLiteral("premium_upgrade_title")),
                                .onBack = std::move(onBack),
                                .titleStyle = TextStyle{18, 700, 24, QColor(palette::kSnackBar)}},
                               this);
    layout->addWidget(m_appBar);

    // The order of adding sets the indexes: 0 is the loading indicator, 1 the plans. render and
    // isShowingPlans rely on it.
    m_states = new QStackedWidget(this);
    m_states->addWidget(new ActivityIndicator(false, m_states));
    auto *plans = new QWidget(m_states);
    auto *plansColumn = new QVBoxLayout(plans);
    plansColumn->setContentsMargins(0, 0, 0, 0);
    plansColumn->setSpacing(0);
    m_body = new ScrollPage({}, plans);
    m_body->setObjectName(QStringLiteral("currentPlanBody"));
    plansColumn->addWidget(m_body, 1);
    // Creates m_cards and m_upgrade, so it has to come before the busyChanged connection and the
    // first render, which use them.
    plansColumn->addWidget(makeBand());
    m_states->addWidget(plans);
    layout->addWidget(m_states, 1);

    RefreshController &refresh = m_notifier->refreshController();
    m_refresher = new SmartRefresher(m_body, refresh);
    connect(&refresh, &RefreshController::refreshRequested, this,
            [this] { m_notifier->init(true); });
    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, &CurrentPlanScreen::render);
    connect(m_notifier.get(), &CurrentPlanNotifier::busyChanged, this,
            [this] { m_upgrade->setEnabled(!m_notifier->isBusy()); });
    // The notifier began loading in its own constructor, before these connections existed, so the
    // page draws whatever state it has by now.
    render();
}

CurrentPlanScreen::~CurrentPlanScreen()
{
    // First of all, so that no signal during the teardown reaches render or the button.
    disconnect(m_notifier.get(), nullptr, this, nullptr);
    // The refresher uses a controller that is a child of the notifier. The notifier goes with the
    // members, before QWidget deletes its child widgets, so the refresher has to go here.
    delete m_refresher;
    m_notifier->dispose();
}

bool CurrentPlanScreen::isShowingPlans() const
{
    return m_states->currentIndex() == 1;
}

QWidget *CurrentPlanScreen::makeBand()
{
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("currentPlanBand"));
    band->setFixedHeight(int(SizeConfig::calculateHeight(kBandHeight)));
    const int side = int(SizeConfig::horizontalPadding());
    auto *column = new QVBoxLayout(band);
    column->setContentsMargins(side, 0, side, side);
    column->setSpacing(0);
    m_cards = new QWidget(band);
    auto *cards = new QHBoxLayout(m_cards);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(scaledGap());
    column->addWidget(m_cards, 1);
    column->addSpacing(scaledGap());
    m_upgrade = new RoundedTovraButton({.title = i18n(QStringLiteral("premium_upgrade_now")),
                                        .onPressed =
                                            [this] {
                                                // Blocks a second press at once. busyChanged later
                                                // sets the button from isBusy, so it comes back when
                                                // the user declines or the subscription's answer is
                                                // handled.
                                                m_upgrade->setEnabled(false);
                                                m_notifier->showConfirmUpgradeDialog();
                                            },
                                        .cornerRadius = 8,
                                        .padding = QMargins(0, 14, 0, 14)},
                                       band);
    m_upgrade->setObjectName(QStringLiteral("upgradeButton"));
    column->addWidget(m_upgrade);
    return band;
}

void CurrentPlanScreen::render()
{
    const auto &plans = m_notifier->plans();
    // Plans that arrived but are empty still count as an answer and show the page; only a missing
    // answer keeps the indicator.
    m_states->setCurrentIndex(plans ? 1 : 0);
    if (!plans)
        return;
    const int side = int(SizeConfig::horizontalPadding());

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(side, 16, side, 16);
    column->setSpacing(16);
    column->addWidget(new VipBannerWidget([] {}, true, content));
    column->addWidget(new PlanComparisonTable(*plans, content));
    column->addWidget(makeCurrentPlanNotes(content));
    column->addStretch(1);
    m_body->setContent(content);

    auto *cards = static_cast<QHBoxLayout *>(m_cards->layout());
    // Deleting a card also takes it out of the layout, so the new ones do not pile up beside the
    // old. On the first pass both pointers are null and nothing happens.
    delete m_basicCard;
    delete m_vipCard;
    // Two cards and one gap share the width between the side paddings: a 375 wide screen with
    // paddings and gap of 16 gives (375 - 32 - 16) / 2 = 163.5, cut to 163.
    const int width = int((SizeConfig::screenWidth() - 2 * side - scaledGap()) / 2);
    // Only the place in the list tells basic from VIP. With one plan or three, both cards get no
    // plan, while the table above still receives the whole list.
    const bool both = plans->size() == 2;
    m_basicCard =
        new PlanCard(SubscriptionTierType::basic,
                     both ? std::optional<Plan>(plans->at(0)) : std::nullopt, width, m_cards);
    m_vipCard =
        new PlanCard(SubscriptionTierType::vip,
                     both ? std::optional<Plan>(plans->at(1)) : std::nullopt, width, m_cards);
    cards->addWidget(m_basicCard);
    cards->addWidget(m_vipCard);
}

} // namespace tovra::premium
