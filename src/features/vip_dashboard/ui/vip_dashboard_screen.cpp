/*
 * Builds the VIP page as an app bar above a stack that holds either a loading indicator or the
 * scrollable benefits with the subscribe button. The notifier decides which one shows: its changed
 * signal leads to render(), which reads isLoading() and picks the stack page. Pressing the button
 * goes straight to the navigator that the notifier refers to. The screen owns the notifier and
 * shuts it down in its destructor.
 */
#include "features/vip_dashboard/ui/vip_dashboard_screen.h"

#include "core/i18n.h"
#include "features/vip_dashboard/navigation/vip_dashboard_navigator.h"
#include "features/vip_dashboard/ui/vip_dashboard_change_notifier.h"
#include "features/vip_dashboard/ui/vip_user_endow.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/clamped_label.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/states/activity_indicator.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace tovra::vip_dashboard {

namespace {

constexpr int kButtonWidth = 234;

QWidget *heading(QWidget *parent)
{
    const TextStyle style{18, 500, 24, QColor(palette::kBlack)};
    auto *label = new ClampedLabel(i18n(QStringLiteral("vip_benefits_title")), 1, parent);
    label->setObjectName(QStringLiteral("vipDashboardHeading"));
    label->setFont(style.font());
    label->setStyleSheet(style.styleSheet());
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(14, 0, 0, 0);
    return label;
}

} // namespace

VipDashboardScreen::VipDashboardScreen(std::unique_ptr<VipDashboardChangeNotifier> notifier,
                                       std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_notifier(std::move(notifier))
{
    setObjectName(QStringLiteral("VipDashboardScreen"));
    // Read once at construction; the button's fill alpha and text colour below are taken from this
    // same value.
    const QColor page = ThemeModel::current().scaffoldBackgroundColor;
    fillBackground(*this, page);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TovraAppBar(
        {.title = i18n(QStringLiteral("vip_dashboard")), .onBack = std::move(onBack)}, this));

    m_states = new QStackedWidget(this);
    // Must be added first: render() and isShowingIndicator() rely on index 0 being the indicator
    // and index 1 the body.
    m_states->addWidget(new ActivityIndicator(false, m_states));
    auto *body = new ScrollPage({}, m_states);
    body->setObjectName(QStringLiteral("vipDashboardBody"));
    QVBoxLayout *column = body->column();
    column->addSpacing(int(SizeConfig::verticalPadding()));
    column->addWidget(heading(body->content()));
    column->addSpacing(12);
    column->addWidget(new VipUserEndow(body->content()));
    column->addSpacing(20);
    // The brand blue keeps the page background's alpha.
    QColor fill(palette::kPrimary);
    fill.setAlpha(page.alpha());
    // The button's handler captures the navigator itself, not the notifier or this screen, so the
    // navigator has to outlive the button.
    VipDashboardNavigator &navigator = m_notifier->navigator();
    m_subscribe = new RoundedTovraButton({.title = i18n(QStringLiteral("vip_register_now")),
                                          .onPressed = [&navigator] { navigator.toSubscription(); },
                                          .fillColor = fill,
                                          .borderColor = fill,
                                          .cornerRadius = 8,
                                          .textColor = page},
                                         body->content());
    m_subscribe->setObjectName(QStringLiteral("vipSubscribeButton"));
    m_subscribe->setFixedWidth(kButtonWidth);
    column->addWidget(m_subscribe, 0, Qt::AlignHCenter | Qt::AlignTop);
    column->addSpacing(20);
    // Takes up spare height below the button, keeping the content at the top when the page is
    // taller than its content.
    column->addStretch(1);
    m_states->addWidget(body);
    layout->addWidget(m_states, 1);

    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, &VipDashboardScreen::render);
    // The notifier's constructor has already finished its first load, before this connection
    // existed, so the initial state has to be read by hand.
    render();
}

VipDashboardScreen::~VipDashboardScreen()
{
    // Disconnecting comes first so that a change signalled during disposal cannot call render() on
    // a screen being torn down. The notifier itself is freed afterwards, as a member.
    disconnect(m_notifier.get(), nullptr, this, nullptr);
    m_notifier->dispose();
}

bool VipDashboardScreen::isShowingIndicator() const
{
    return m_states->currentIndex() == 0;
}

void VipDashboardScreen::render()
{
    m_states->setCurrentIndex(m_notifier->isLoading() ? 0 : 1);
}

} // namespace tovra::vip_dashboard
