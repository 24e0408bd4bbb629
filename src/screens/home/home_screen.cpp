#include "screens/home/home_screen.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/totp/data/totp_service.h"
#include "features/totp/totp_injector.h"
#include "screens/home/home_bloc.h"
#include "screens/home/home_first_time_user.h"
#include "screens/home/home_header.h"
#include "screens/home/home_navigator.h"
#include "screens/home/home_skeleton.h"
#include "screens/home/home_tracking.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "screens/screen_injector.h"
#include "shared/datetime/datetime_helper.h"
#include "widgets/animation/carousel_slider_widget.h"
#include "widgets/lists/page_view.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/home_bg_gradient.h"
#include "widgets/theme/theme_model.h"

#include <QGraphicsOpacityEffect>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::screens {

namespace {

QVBoxLayout *homeSlot(QVBoxLayout *column, QWidget *parent, const QMargins &margins = {})
{
    auto *holder = new QWidget(parent);
    auto *slot = new QVBoxLayout(holder);
    slot->setContentsMargins(margins);
    slot->setSpacing(0);
    column->addWidget(holder);
    return slot;
}

} // namespace

HomeScreen::HomeScreen(Args args, QWidget *parent) : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("HomeScreen"));
    // Switching back to home does not build it again.
    setProperty(PageView::kKeepAlive, true);
    if (totp::totpInjector().isRegistered<totp::TotpService>())
        launch(this, totp::totpInjector().get<totp::TotpService>().init());
    std::unique_ptr<HomeBloc> bloc = m_args.createBloc();
    m_bloc = bloc.release();
    m_bloc->setParent(this);

    // The page paints all of itself: what lies below it is not drawn again under its changes.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (m_args.contestBackground) {
        // Still art: it is drawn once into the page's own picture rather than under every
        // change above it (a price, a carousel frame), as a widget of its own would be.
        m_contestBackground = m_args.contestBackground(this);
        m_contestBackground->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_contestBackground->hide();
    }
    m_scroll = new ScrollPage({.margins = QMargins(0, 0, 0, 16), .spacing = 12}, this);
    m_scroll->setObjectName(QStringLiteral("HomeScroll"));
    if (m_args.scrollController)
        m_args.scrollController->attach(m_scroll);
    new SmartRefresher(m_scroll, m_bloc->refreshController());
    connect(&m_bloc->refreshController(), &RefreshController::refreshRequested, this, [this] {
        HomeTracking::trackHomeScreen();
        m_bloc->add(HomeReloadEvent{});
    });
    QVBoxLayout *column = m_scroll->column();
    m_headerSlot = homeSlot(column, m_scroll->content());
    m_stepSlot = homeSlot(column, m_scroll->content(), QMargins(16, 0, 16, 0));
    auto *gridHolder = homeSlot(column, m_scroll->content(), QMargins(16, 0, 16, 0));
    m_grid = new HomeGridButtons(*m_bloc, 0, m_args.grid, m_scroll->content());
    gridHolder->addWidget(m_grid);
    m_campaignSlot = homeSlot(column, m_scroll->content(), QMargins(16, 0, 16, 0));
    m_campaignBlock = m_args.totalAssetsSkeleton
                          ? m_args.totalAssetsSkeleton(m_scroll->content())
                          : new BoxSkeleton({.height = 120, .cornerRadius = 12});
    m_campaignSlot->addWidget(m_campaignBlock);
    if (m_args.watchList)
        column->addWidget(m_args.watchList(m_scroll->content()));
    column->addStretch(1);

    // The content is built and listens while the skeleton covers it.
    m_opacity = new QGraphicsOpacityEffect(m_scroll->content());
    m_scroll->content()->setGraphicsEffect(m_opacity);
    m_skeleton = new HomeSkeleton(m_args.totalAssetsSkeleton, this);
    setFinished(false);

    connect(m_bloc, &HomeBloc::stateChanged, this, &HomeScreen::render);
    QTimer::singleShot(0, this, [this] { m_bloc->add(HomeLoadEvent{}); });
}

HomeScreen::~HomeScreen()
{
    // Disconnected first: closing must not render into a page being torn down.
    disconnect(m_bloc, nullptr, this, nullptr);
    m_bloc->close();
    // The pull-to-refresh must go before the holder's controller it answers to.
    delete m_scroll;
}

bool HomeScreen::isContentShown() const
{
    return m_opacity->opacity() > 0;
}

void HomeScreen::render()
{
    const HomeState &state = m_bloc->state();
    // The plans may have loaded meanwhile, here or on the savings pages.
    m_grid->refreshRateChip();
    if (const auto *load = std::get_if<HomeLoadState>(&state)) {
        setFinished(load->isFinish);
    } else if (std::holds_alternative<HomeUserInfoState>(state)) {
        showHeader();
    } else if (const auto *step = std::get_if<HomeFirstTimeUserState>(&state)) {
        showStep(*step);
    } else if (const auto *awards = std::get_if<HomeAwardsNumberState>(&state)) {
        m_grid->setBadgeNumber(int(awards->awardsResponse.total));
    } else if (const auto *campaigns = std::get_if<HomeCampaignsCasouselState>(&state)) {
        showCampaigns(*campaigns);
    } else if (std::holds_alternative<HomeShowMsgKnowledgeGuideState>(state)) {
        if (m_args.viewModel)
            m_args.viewModel->setShowFirstTimeTour(true);
        m_inviteToLearn = true;
        inviteToLearnWhenSeen();
    } else if (std::holds_alternative<HomeShowSearchGuideState>(state)) {
        if (m_args.viewModel)
            launch(m_args.viewModel, m_args.viewModel->checkShouldBeShowSearchTutorial());
    }
}

bool HomeScreen::isSeen() const
{
    if (!isVisible() || !window()->isVisible())
        return false;
    // A tab sliding in or out beside the one in view is shown only partly.
    const QRect drawn(mapTo(window(), QPoint(0, 0)), size());
    return window()->rect().contains(drawn);
}

void HomeScreen::inviteToLearnWhenSeen()
{
    // A home loaded under another page (or on a tab out of view) keeps the invitation until the
    // person sees it: shown at once, it would stand over that page.
    if (!m_inviteToLearn || !isSeen())
        return;
    m_inviteToLearn = false;
    screenInjector().get<HomeNavigator>().toEduIntroduce();
}

void HomeScreen::setFinished(bool finished)
{
    m_opacity->setOpacity(finished ? 1.0 : 0.0);
    // An enabled effect renders the whole content again for any change inside it (a price); at
    // full opacity it has nothing to add.
    m_opacity->setEnabled(!finished);
    m_skeleton->setVisible(!finished);
    if (!finished)
        m_skeleton->raise();
}

void HomeScreen::showHeader()
{
    if (m_header)
        return;
    m_header = new HomeHeader(m_args.openSearch, m_args.bell ? m_args.bell(this) : nullptr);
    m_headerSlot->addWidget(m_header);
}

void HomeScreen::showStep(const HomeFirstTimeUserState &state)
{
    if (state.step == FirstTimeUserStep::done) {
        if (m_totalAssets)
            return;
        m_totalAssets = m_args.totalAssets ? m_args.totalAssets(nullptr) : nullptr;
        m_firstTimeUser = nullptr;
        replace(m_stepSlot, m_stepBlock, m_totalAssets);
        return;
    }
    if (m_firstTimeUser) {
        m_firstTimeUser->setStep(state.step);
        return;
    }
    m_totalAssets = nullptr;
    m_firstTimeUser = new HomeFirstTimeUser(state.step, *m_bloc);
    replace(m_stepSlot, m_stepBlock, m_firstTimeUser);
}

void HomeScreen::showCampaigns(const HomeCampaignsCasouselState &state)
{
    m_campaigns = state.campaigns;
    if (!state.isWaiting && state.campaigns.isEmpty()) {
        m_carousel = nullptr;
        replace(m_campaignSlot, m_campaignBlock, nullptr);
        return;
    }
    QList<CarouselCampaign> banners;
    for (const ekyc::Campaign &campaign : state.campaigns)
        banners.append(
            {campaign.smallImage, campaign.newCampaign(datetime_helper::getVNTimeNow())});
    if (m_carousel) {
        m_carousel->setLoading(state.isWaiting);
        m_carousel->setCampaigns(banners);
        return;
    }
    auto *carousel = new CarouselSliderWidget(banners, state.isWaiting,
                                              [this](int index) { onCampaignTapped(index); });
    m_carousel = carousel;
    replace(m_campaignSlot, m_campaignBlock, carousel);
}

void HomeScreen::replace(QVBoxLayout *slot, QWidget *&current, QWidget *next)
{
    if (current == next)
        return;
    if (current)
        current->deleteLater();
    current = next;
    if (next)
        slot->addWidget(next);
}

void HomeScreen::onCampaignTapped(int index)
{
    if (index < 0 || index >= m_campaigns.size())
        return;
    const ekyc::Campaign campaign = m_campaigns.at(index);
    HomeTracking::trackCampaign(QStringLiteral("campaign_") + campaign.id +
                                QStringLiteral("_carousel_on_tap"));
    m_bloc->add(HomeOnTapCampaignOnCarouselEvent{campaign});
}

void HomeScreen::paintEvent(QPaintEvent *event)
{
    const QColor scaffold = ThemeModel::current().scaffoldBackgroundColor;
    const qreal ratio = devicePixelRatioF();
    const int top = height() * 2 / 3;
    const QSize footer(width(), height() - top);
    // Above the footer the gradient runs across only, and is filled as it is; the footer's fade
    // is drawn once per size, and a change inside it copies back its own area.
    if (m_footer.deviceIndependentSize() != QSizeF(footer) ||
        m_footer.devicePixelRatio() != ratio || m_footerScaffold != scaffold) {
        m_footer = QPixmap(footer * ratio);
        m_footer.setDevicePixelRatio(ratio);
        m_footerScaffold = scaffold;
        if (!footer.isEmpty()) {
            QPainter painter(&m_footer);
            painter.translate(0, -top);
            const QRect area(QPoint(0, top), footer);
            painter.fillRect(area, homeBgGradient(width()));
            QLinearGradient fade(0, top, 0, height());
            QColor clear = scaffold;
            clear.setAlpha(0);
            fade.setColorAt(0, clear);
            fade.setColorAt(1, scaffold);
            painter.fillRect(area, fade);
        }
    }
    const QSize upperSize(width(), top);
    if (m_upper.deviceIndependentSize() != QSizeF(upperSize) ||
        m_upper.devicePixelRatio() != ratio) {
        m_upper = QPixmap(upperSize * ratio);
        m_upper.setDevicePixelRatio(ratio);
        if (!upperSize.isEmpty()) {
            QPainter painter(&m_upper);
            painter.fillRect(QRect(QPoint(), upperSize), homeBgGradient(width()));
            painter.end();
            if (m_contestBackground)
                m_contestBackground->render(&m_upper, QPoint(), QRegion(), QWidget::DrawChildren);
        }
    }
    QPainter painter(this);
    const QRect upper = event->rect() & QRect(QPoint(), upperSize);
    if (!upper.isEmpty())
        painter.drawPixmap(upper, m_upper,
                           QRectF(QPointF(upper.topLeft()) * ratio, QSizeF(upper.size()) * ratio));
    const QRect lower = event->rect() & QRect(QPoint(0, top), footer);
    if (!lower.isEmpty())
        painter.drawPixmap(
            lower, m_footer,
            QRectF(QPointF(lower.x(), lower.y() - top) * ratio, QSizeF(lower.size()) * ratio));
}

void HomeScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    inviteToLearnWhenSeen();
}

void HomeScreen::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The tabs glide: the home is seen once it has come to rest in the window.
    inviteToLearnWhenSeen();
}

void HomeScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    m_skeleton->setGeometry(rect());
    if (m_contestBackground)
        m_contestBackground->setGeometry(0, 0, width(), height() * 2 / 3);
}

} // namespace tovra::screens
