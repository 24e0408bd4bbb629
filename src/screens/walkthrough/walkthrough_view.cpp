/*
 * Lays out the introduction screen: the logo on top, the swipeable pages in the middle and the
 * bottom view below. A page change reaches onPageChanged through the top view's callback; it is
 * tracked, stored and handed to the bottom view. The log-in and registration callbacks track an
 * event before they run their action. The first show queues the view event and the start-up
 * message.
 */
#include "screens/walkthrough/walkthrough_view.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/account/domain/walk_through_tracking.h"
#include "screens/walkthrough/walkthrough_bottom_view.h"
#include "screens/walkthrough/walkthrough_top_view.h"
#include "shared/layout/size_config.h"
#include "widgets/lists/page_controller.h"
#include "widgets/theme/theme_model.h"

#include <QPainter>
#include <QSvgWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::screens {

using account::WalkThroughTracking;

namespace {

constexpr int kWalkthroughLogoWidth = 120;
constexpr int kWalkthroughLogoLeft = 24;

} // namespace

WalkthroughView::WalkthroughView(Actions actions, QWidget *parent)
    : QWidget(parent), m_actions(std::move(actions)), m_controller(new PageController(0, this))
{
    // onPageChanged uses m_bottom, which is still null here: no page change may be delivered
    // before the next statement has run.
    m_top = new WalkthroughTopView(
        *m_controller, [this](int page) { onPageChanged(page); }, this);
    m_bottom = new WalkthroughBottomView(
        m_currentPage,
        [this] {
            WalkThroughTracking::trackSignInClick();
            if (m_actions.toLogin)
                m_actions.toLogin();
        },
        [this] {
            WalkThroughTracking::trackSignUpView();
            if (m_actions.toRegister)
                m_actions.toRegister();
        },
        this);

    const QMarginsF safe = SizeConfig::mediaQuerypadding();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, int(safe.top()), 0, int(safe.bottom()));
    column->setSpacing(0);

    auto *logo =
        new QSvgWidget(assetsDir() + QStringLiteral("/walkthrough/tovra_logo_full.svg"), this);
    // Multiplying first matters in integers: 120 * 96 / 260 gives 44, while 96 / 260 alone would
    // give 0.
    logo->setFixedSize(kWalkthroughLogoWidth, kWalkthroughLogoWidth * 96 / 260);
    auto *logoRow = new QHBoxLayout;
    logoRow->setContentsMargins(kWalkthroughLogoLeft, int(SizeConfig::verticalPadding()), 0, 0);
    logoRow->addWidget(logo);
    logoRow->addStretch(1);
    column->addLayout(logoRow);
    // The stretch of 1 hands the pages the height that the logo and the bottom view leave over.
    column->addWidget(m_top, 1);
    column->addWidget(m_bottom);
}

WalkthroughView::~WalkthroughView() = default;

void WalkthroughView::onPageChanged(int page)
{
    WalkThroughTracking::trackWalkThroughSwipeScreen();
    m_currentPage = page;
    m_bottom->setCurrentPage(page);
}

void WalkthroughView::paintEvent(QPaintEvent *)
{
    QColor background = ThemeModel::current().scaffoldBackgroundColor;
    // Only the alpha of the theme's colour is kept; the fill is white under every theme.
    background.setRgb(255, 255, 255, background.alpha());
    QPainter(this).fillRect(rect(), background);
}

// The view event and the start-up message follow the first frame, once.
void WalkthroughView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_firstFrameSeen)
        return;
    m_firstFrameSeen = true;
    // With `this` as context the queued call is dropped if the view is destroyed before the event
    // loop runs it.
    QTimer::singleShot(0, this, [] {
        WalkThroughTracking::trackWalkThroughView();
        NotificationCenter::post(QLatin1String(kFirstWidgetLoaded));
    });
}

} // namespace tovra::screens
