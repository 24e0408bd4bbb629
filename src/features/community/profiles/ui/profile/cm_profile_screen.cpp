/*
 * Shows one community profile as a stack of pages: a loading skeleton at index 0, the profile
 * content and a failure page with a retry. The constructor asks the shared profile bloc for the
 * user, and state changes then run render(), which picks the page by comparing the held profile
 * with this screen's user id. The content is built once, while the block with name, counters,
 * sectors and room is rebuilt for a matching state. The band's title, the avatar and the lock icon
 * lie outside the layouts, so the scroll and resize handlers must place them by hand.
 */
#include "features/community/profiles/ui/profile/cm_profile_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_comment_records.h"
#include "features/community/data/cm_room_repository.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/feed/ui/bloc/cm_user_bloc.h"
#include "features/community/feed/ui/cm_feed_providers.h"
#include "features/community/feed/ui/post_options/cm_post_options.h"
#include "features/community/feed/ui/post_options/cm_post_report.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/profiles/cm_profile_hooks.h"
#include "features/community/profiles/ui/cm_profile_providers.h"
#include "features/community/profiles/ui/follow/cm_follow_screen.h"
#include "features/community/profiles/ui/follow/cm_user_follow_button.h"
#include "features/community/profiles/ui/follow/cm_user_follow_cubit.h"
#include "features/community/profiles/ui/profile/cm_post_profile_tab.h"
#include "features/community/profiles/ui/profile/cm_profile_bloc.h"
#include "features/community/profiles/ui/profile/cm_profile_posts_bloc.h"
#include "features/community/profiles/ui/profile/cm_statistics_profile_tab.h"
#include "features/community/profiles/ui/update_profile/cm_update_profile_screen.h"
#include "features/community/rooms/ui/cm_room_providers.h"
#include "features/community/rooms/ui/room/cm_room_list_bloc.h"
#include "features/community/rooms/ui/room/cm_room_owner_view.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/lists/fitted_page_stack.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/states/error_retry_normal.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/community_profile_palette.h"
#include "widgets/theme/theme_model.h"

#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tovra::community {

namespace {

namespace profileColors = palette::community_profile;

// The band height is also the scroll distance over which onScroll() fades the avatar out. The
// avatar's top is 88 - 64 + 30 = 54, so its bottom edge is at 118, 30 px below the band.
constexpr int kBandHeight = 88;
constexpr int kAvatarBox = 64;
constexpr int kAvatarHang = 30;

QLabel *profileLabel(const QString &text, TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style.styleSheet());
    return label;
}

// Installs a horizontal layout that ends in a stretch. buildContent() relies on both: it casts the
// layout back to QHBoxLayout and appends the options button, which the stretch pushes to the right
// edge. The style sheet selects by object name so that the background does not cascade to the
// children.
QWidget *band(QWidget *parent, const std::function<void()> &onBack)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("cmProfileBand"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setStyleSheet(
        QStringLiteral("#cmProfileBand{background:%1;}").arg(QColor(profileColors::kBand).name()));
    bar->setFixedHeight(kBandHeight);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    auto *back = new AppBarBackButton(Qt::white, bar);
    QObject::connect(back, &QAbstractButton::clicked, bar, onBack);
    row->addWidget(back, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return bar;
}

/// The counters' texts, by translation key.
QWidget *counter(const QString &icon, qint64 count, const char *labelKey,
                 std::function<void()> onTap, QWidget *parent)
{
    auto *area = new TapArea(std::move(onTap), parent);
    area->setObjectName(QLatin1String(labelKey));
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(cmSvg(icon, QSize(20, 20), area));
    row->addWidget(profileLabel(QString::number(count),
                                TextStyle{14, 700, 20, QColor(palette::community::kInk)}, area));
    row->addWidget(profileLabel(i18n(QLatin1String(labelKey)),
                                TextStyle{14, 400, 20, QColor(palette::community::kMuted)}, area));
    row->addStretch(1);
    return area;
}

// Draws one sector as a bordered pill. The icon is the resolved address if there is one, then the
// sector's own address if it starts with "http", and otherwise a plain square. An address such as
// "bank.svg" with nothing resolved therefore ends as the square.
QWidget *industryChip(const CmFavoriteSector &sector, QWidget *parent)
{
    auto *chip = new QWidget(parent);
    chip->setObjectName(QStringLiteral("cmIndustryChip"));
    chip->setAttribute(Qt::WA_StyledBackground, true);
    chip->setStyleSheet(QStringLiteral("#cmIndustryChip{border:1px solid %1;border-radius:16px;}")
                            .arg(QColor(profileColors::kChipBorder).name()));
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 5, 12, 5);
    row->setSpacing(6);
    // The market's icon lookup answers nothing yet; the profile's own address is a picture too.
    QString resolved = sector.resolvedIconUrl.value_or(QString());
    if (resolved.isEmpty() && sector.iconUrl.startsWith(QLatin1String("http")))
        resolved = sector.iconUrl;
    QWidget *icon = nullptr;
    if (resolved.isEmpty()) {
        icon = new QWidget(chip);
        icon->setAttribute(Qt::WA_StyledBackground, true);
        icon->setStyleSheet(QStringLiteral("background:%1;border-radius:4px;")
                                .arg(QColor(profileColors::kPlaceholder).name()));
    } else {
        icon = new CircleNetworkImage(resolved, 20, chip);
    }
    // The size is fixed for both kinds of icon, so the title starts at the same place whether a
    // picture or the square is shown.
    icon->setFixedSize(20, 20);
    row->addWidget(icon);
    row->addWidget(
        profileLabel(sector.title, TextStyle{14, 400, 20, QColor(palette::community::kInk)}, chip));
    return chip;
}

// Built once by the constructor as the stack's first page. It carries its own band, so the user
// can go back while the profile is still loading.
QWidget *loadingView(QWidget *parent, const std::function<void()> &onBack)
{
    auto *view = new QWidget(parent);
    view->setObjectName(QStringLiteral("cmProfileLoading"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(band(view, onBack));
    auto *boxes = new QWidget(view);
    auto *lines = new QVBoxLayout(boxes);
    lines->setContentsMargins(16, 40, 16, 16);
    lines->setSpacing(12);
    // Widths are shares of a fixed 360 px and not of the window: 0.4 gives 144 px whatever the
    // screen's width.
    const auto box = [boxes](double widthShare, int height = 16) {
        auto *placeholder = new BoxSkeleton({.height = height, .cornerRadius = 6}, boxes);
        placeholder->setFixedWidth(int(360 * widthShare));
        return placeholder;
    };
    lines->addWidget(box(0.6, 20));
    lines->addWidget(box(0.4));
    for (int i = 0; i < 2; ++i) {
        auto *row = new QHBoxLayout();
        row->addWidget(box(0.4));
        row->addWidget(box(0.4));
        row->addStretch(1);
        lines->addLayout(row);
    }
    lines->addWidget(box(0.6));
    lines->addWidget(box(0.7));
    column->addWidget(boxes);
    column->addStretch(1);
    return view;
}

/// The contest tab shows only on another user's profile that took part.
bool contestTakesPart(const CmProfile &profile)
{
    // Tests whether the fields are set and not what they hold, so an isPlaying of false still
    // counts as having taken part.
    return profile.contestStatus.isPlaying.has_value() || profile.contestStatus.cancel.has_value();
}

} // namespace

// Order matters here. The loading page goes in first because render() and showsLoading() address
// it as index 0. The connections capture this screen and are bound to it as context, so they end
// with it, while the blocs may live on.
CmProfileScreen::CmProfileScreen(QString userId, int tab, CmProfileProviders &providers,
                                 NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
    , m_userId(std::move(userId))
    , m_tab(tab)
    , m_providers(providers)
    , m_navigation(navigation)
    , m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("cmProfileScreen"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#cmProfileScreen{background:white;}"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_stack);
    auto &nav = m_navigation;
    m_stack->addWidget(loadingView(m_stack, [&nav] { nav.pop(); }));

    // Decided once, at construction, and needs a signed-in user whose id matches. It later selects
    // the request event and the follow button's mode, and whether the options button, the contest
    // tab and the lock icon can exist.
    m_isMyProfile = cmUser().userInfo() && cmUser().id() == m_userId;
    CmProfileBloc &bloc = m_providers.profileBloc();
    if (m_isMyProfile) {
        requestProfile();
        CmUserBloc &userBloc = cmFeedProviders().userBloc();
        // The edit screen reports its result through the user bloc. A successful update is first
        // passed on to the shared profile bloc and then the top page is popped. Other user states
        // are ignored.
        connect(&userBloc, &CmUserBloc::stateChanged, this, [this, &userBloc] {
            const CmUserState &state = userBloc.state();
            if (state.kind != CmUserStateKind::updateSuccess || !state.profile)
                return;
            m_providers.profileBloc().add(CmUpdateMyProfileEvent{*state.profile});
            m_navigation.pop(); // the edit screen
        });
    } else {
        // Asks for the follow state once the bloc holds this very user. The bloc is shared, so a
        // state for another profile has to be skipped. It runs again at later states that pass the
        // same test.
        const auto checkFollow = [this] {
            const CmProfileState &state = m_providers.profileBloc().state();
            if (!state.isSuccess() || !state.profile || state.profile->id != m_userId)
                return;
            // A profile that owns a page is followed through that page, so the page id takes the
            // place of the user id. openFollow() makes the same choice, and the two must agree.
            const QString id =
                state.profile->ownedPageId.isEmpty() ? m_userId : state.profile->ownedPageId;
            launch(this, m_providers.followCubit().onCheckUserFollow(id));
        };
        connect(&bloc, &CmProfileBloc::stateChanged, this, checkFollow);
        requestProfile();
        // A holder that already shows this user emits nothing.
        checkFollow();
    }
    TrackingService::shared().trackFirebaseEvent(QStringLiteral("screen_view_cm_profile"),
                                                 QVariantMap{{QStringLiteral("uid"), m_userId}});
    TrackingService::shared().trackScreen(QStringLiteral("screen_view_cm_profile"));
    // Connected after the request was added, so the direct render() that follows is what picks up
    // a state that was already there or arrived in between.
    connect(&bloc, &CmProfileBloc::stateChanged, this, [this] { render(); });
    render();
}

CmProfileScreen::~CmProfileScreen() = default;

// Serves the first load, the retry button and the return from another profile. Another user is
// requested by id, whereas the own profile is converted from the account already held in memory.
// If the account has no profile, no event is added and the current page stays.
void CmProfileScreen::requestProfile()
{
    CmProfileBloc &bloc = m_providers.profileBloc();
    if (!m_isMyProfile)
        bloc.add(CmGetOtherProfileEvent{m_userId});
    else if (const auto &own = cmUser().profile())
        bloc.add(CmSetMyProfileEvent{CmProfile::fromAccount(*own)});
}

void CmProfileScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A profile opened above this one took the shared holder: show this user again.
    const CmProfileState &state = m_providers.profileBloc().state();
    // Tests for a finished profile of somebody else. Example: this screen shows A, B is opened
    // above it and closed again; the holder still has B, so A is requested. If the holder still
    // has A, nothing is reloaded.
    if (state.isSuccess() && state.profile && state.profile->id != m_userId) {
        requestProfile();
        // Posts live in a bloc of their own, so asking for the profile again does not bring this
        // user's posts back.
        m_providers.profilePostsBloc().add(CmGetUserPostsEvent{m_userId, false});
    }
}

bool CmProfileScreen::showsLoading() const
{
    return m_stack->currentIndex() == 0;
}

// The failure page stays in the stack after a retry that worked, so a non-null pointer alone does
// not mean that an error is showing. The current page has to be checked too.
ErrorRetryNormal *CmProfileScreen::failure() const
{
    return m_failure && m_stack->currentWidget() == m_failure
               ? m_failure->findChild<ErrorRetryNormal *>()
               : nullptr;
}

// Maps the shared state to one of the three pages. It may run for states that concern another
// user, and so each branch is tied to m_userId.
void CmProfileScreen::render()
{
    const CmProfileState &state = m_providers.profileBloc().state();
    // Failure is tested before success, because a failed state would otherwise fall into the next
    // branch and show the skeleton. An error that belongs to another user does end there, since it
    // says nothing about this one.
    if (state.failedFor(m_userId)) {
        showFailure(state.error);
        return;
    }
    // Also taken while another user's profile occupies the holder. The content is not destroyed,
    // just hidden behind the skeleton, and comes back when this user is loaded again.
    if (!state.isSuccess() || !state.profile || state.profile->id != m_userId) {
        m_stack->setCurrentIndex(0);
        return;
    }
    // The tabs are fixed by the first profile that arrives: a contest status that changes later
    // neither adds nor removes a tab. The profile block below is renewed each time.
    if (!m_content)
        buildContent(*state.profile);
    renderProfileBlock(*state.profile);
    m_stack->setCurrentWidget(m_content);
}

// Makes a new page for each failure, because the retry widget takes its error at construction.
// Deletion of the previous page is deferred: its button's handler may be the caller, and deleting
// it directly would destroy the object whose code is still running.
void CmProfileScreen::showFailure(std::exception_ptr error)
{
    // A retry that failed at once is still inside the old page's button.
    if (m_failure)
        m_failure->deleteLater();
    m_failure = new QWidget(m_stack);
    auto *column = new QVBoxLayout(m_failure);
    column->setContentsMargins(0, 0, 0, 0);
    auto &nav = m_navigation;
    column->addWidget(band(m_failure, [&nav] { nav.pop(); }));
    column->addWidget(new ErrorRetryNormal([this] { requestProfile(); }, error, m_failure), 1);
    m_stack->addWidget(m_failure);
    m_stack->setCurrentWidget(m_failure);
}

// Runs once, from render(), and leaves the parts that depend on the current profile to
// renderProfileBlock(). The steps are ordered: onScroll() at the end uses the title, avatar, tab
// pages and scroll area without checking them for null.
void CmProfileScreen::buildContent(const CmProfile &profile)
{
    m_content = new QWidget(m_stack);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto &nav = m_navigation;
    m_band = band(m_content, [&nav] { nav.pop(); });
    // The title is a child of the band but not in its layout, so that it can be centred across the
    // whole width. Its width starts at 0 and is set by resizeEvent().
    m_bandName = profileLabel(QString(), TextStyle{16, 700, 22, Qt::white}, m_band);
    m_bandName->setAlignment(Qt::AlignCenter);
    m_bandName->setGeometry(56, 0, 0, kBandHeight);
    // onScroll() casts this effect back without a check, so the title and the avatar must each
    // have an opacity effect before the first scroll call.
    m_bandName->setGraphicsEffect(new QGraphicsOpacityEffect(m_bandName));
    if (!m_isMyProfile) {
        auto *options = new TapArea([this] { openOptions(); }, m_band);
        options->setObjectName(QStringLiteral("cmProfileOptions"));
        options->setFixedSize(40, 40);
        auto *icon = cmSvg(QStringLiteral("ic_more_vertical_white.svg"), QSize(24, 24), options);
        icon->move(8, 8);
        // Lets a click on the icon reach the tap area below it.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        static_cast<QHBoxLayout *>(m_band->layout())->addWidget(options, 0, Qt::AlignVCenter);
        m_optionsButton = options;
    }
    column->addWidget(m_band);

    m_scroll = new QScrollArea(m_content);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget();
    inner->setObjectName(QStringLiteral("cmProfileInner"));
    inner->setStyleSheet(QStringLiteral("#cmProfileInner{background:white;}"));
    auto *innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    innerColumn->setSpacing(0);
    // An empty slot above the tabs. renderProfileBlock() puts the block in here, so replacing it
    // leaves the tabs and their pages alone.
    m_profileBlock = new QVBoxLayout();
    innerColumn->addLayout(m_profileBlock);

    // Tab titles and pages are two parallel lists joined by index. Without a contest the order is
    // statistics 0, posts 1; with one it is statistics 0, contest 1, posts 2. A new tab has to be
    // added to both at the same position.
    QStringList tabs{i18n(QStringLiteral("cm_profile_tab_stats"))};
    QWidget *contest = nullptr;
    // Needs another user's profile, a contest status and a registered hook. The hook may still
    // return null, and the tab is then left out. The widget is made without a parent and gets one
    // when it is added to the pages.
    if (!m_isMyProfile && contestTakesPart(profile))
        if (const auto &hook = communityProfileHooks().contestTab)
            contest = hook(profile, nullptr);
    if (contest)
        tabs.append(QStringLiteral("Moxcup ⚽️"));
    tabs.append(i18n(QStringLiteral("cm_profile_tab_posts")));
    m_tabBar = new TovraTabBar(tabs, false, inner);
    m_tabBar->setFixedHeight(44);
    innerColumn->addWidget(m_tabBar);
    innerColumn->addWidget(new CmFullWidthDivider(1, QColor(palette::community::kTabLine), inner));
    m_tabPages = new FittedPageStack(inner);
    m_statisticsTab = new CmStatisticsProfileTab(m_providers.profileBloc(), m_tabPages);
    m_tabPages->addWidget(m_statisticsTab);
    if (contest)
        m_tabPages->addWidget(contest);
    m_postsTab = new CmPostProfileTab(m_userId, m_providers.profileBloc(),
                                      m_providers.profilePostsBloc(), m_tabPages);
    m_tabPages->addWidget(m_postsTab);
    innerColumn->addWidget(m_tabPages);
    innerColumn->addStretch(1);
    connect(m_tabBar, &TovraTabBar::currentChanged, m_tabPages, &QStackedWidget::setCurrentIndex);
    // Index 1 means the contest only if that tab exists; without it, index 1 would be the posts. A
    // request for a missing contest therefore falls back to the statistics.
    const int first = m_tab == 1 && contest ? 1 : 0;
    m_tabBar->setCurrentIndex(first);
    // Set directly as well, so that bar and pages agree even if the bar emits nothing for an index
    // it already has.
    m_tabPages->setCurrentIndex(first);
    if (m_isMyProfile) {
        // Created for the own profile alone. Whether it shows is decided in renderProfileBlock(),
        // and where it stands in resizeEvent().
        m_lock = cmSvg(QStringLiteral("ic_lock.svg"), QSize(14, 14), m_tabBar);
        m_lock->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The scroll area takes ownership of the inner widget, which was created without a parent.
    m_scroll->setWidget(inner);
    column->addWidget(m_scroll, 1);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { onScroll(value); });

    // The avatar hangs below the band and fades as the header scrolls away.
    auto *avatarBox = new QWidget(m_content);
    avatarBox->setObjectName(QStringLiteral("cmProfileAvatar"));
    // The avatar lies over the scroll area, so clicks and wheel turns on it must pass through to
    // the content below.
    avatarBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    avatarBox->setAttribute(Qt::WA_StyledBackground, true);
    avatarBox->setStyleSheet(QStringLiteral("#cmProfileAvatar{background:%1;border-radius:32px;}")
                                 .arg(QColor(profileColors::kAvatarRing).name()));
    avatarBox->setFixedSize(kAvatarBox, kAvatarBox);
    // The 62 px picture sits 1 px inside the 64 px box, which leaves a thin ring of the box's
    // colour around it. The radius of 32 is half the box and makes it a circle.
    auto *avatar = new CircleNetworkImage(profile.avatarUrl, 62, avatarBox);
    avatar->setObjectName(QStringLiteral("cmProfileAvatarImage"));
    avatar->setGeometry(1, 1, 62, 62);
    avatarBox->setGraphicsEffect(new QGraphicsOpacityEffect(avatarBox));
    avatarBox->move(16, kBandHeight - kAvatarBox + kAvatarHang);
    // It is a child of the content and not of the scrolled widget. Raising it keeps the part that
    // hangs out below the band above the scroll area.
    avatarBox->raise();
    m_avatar = avatarBox;
    m_stack->addWidget(m_content);
    // Sets the starting look: title transparent, avatar opaque and in place. The posts tab is
    // never the first one, so this call loads no posts.
    onScroll(0);
}

// Rebuilds everything between band and tabs from the given profile. It also refreshes what depends
// on the same data elsewhere: the band's title and the lock icon.
void CmProfileScreen::renderProfileBlock(const CmProfile &profile)
{
    if (m_block) {
        // The follow button's own tap rebuilds the block.
        m_block->hide();
        // Deferred because a button inside the old block may be the source of this call. Hiding
        // comes first, since the block would otherwise stay visible next to the new one until the
        // event loop deletes it.
        m_block->deleteLater();
    }
    // Has no parent yet; adding it to the slot's layout near the end gives it one.
    m_block = new QWidget();
    auto *column = new QVBoxLayout(m_block);
    column->setContentsMargins(16, 8, 16, 12);
    column->setSpacing(8);
    auto *top = new QHBoxLayout();
    top->addStretch(1);
    m_followButton = new CmUserFollowButton(
        m_isMyProfile, profile, m_providers.followCubit(), m_providers.profileBloc(),
        [this] { openEditor(); }, m_block);
    top->addWidget(m_followButton);
    column->addLayout(top);
    column->addWidget(profileLabel(
        profile.fullName, TextStyle{18, 700, 24, QColor(palette::community::kInk)}, m_block));
    if (!profile.nickname.isEmpty())
        column->addWidget(profileLabel(QStringLiteral("@") + profile.nickname,
                                       TextStyle{14, 400, 20, QColor(palette::community::kMuted)},
                                       m_block));
    const auto counterRow = [this, &column](QWidget *left, QWidget *right) {
        auto *row = new QHBoxLayout();
        row->addWidget(left, 1);
        row->addWidget(right, 1);
        column->addLayout(row);
    };
    counterRow(counter(
                   QStringLiteral("ic_followers.svg"), profile.followerCount, "follower_count",
                   [this] { openFollowers(); }, m_block),
               counter(
                   QStringLiteral("ic_followees.svg"), profile.followeeCount, "followee_count",
                   [this] { openFollowees(); }, m_block));
    // These two counters get an empty tap action, unlike the followers and followees above, which
    // open a list.
    counterRow(counter(QStringLiteral("ic_copy_trade_count.svg"), profile.copyTradingCount,
                       "copy_trade_count", {}, m_block),
               counter(QStringLiteral("ic_interaction_count.svg"), profile.interactionCount,
                       "interaction_count", {}, m_block));
    QList<CmFavoriteSector> industries = profile.favouriteIndustries;
    // Sectors without an icon address are dropped from a copy of the list, so the profile in the
    // bloc is untouched. If none is left, the whole strip is omitted instead of leaving a 40 px
    // gap.
    industries.removeIf([](const CmFavoriteSector &sector) { return sector.iconUrl.isEmpty(); });
    if (!industries.isEmpty()) {
        auto *strip = new QScrollArea(m_block);
        strip->setObjectName(QStringLiteral("cmProfileIndustries"));
        strip->setFrameShape(QFrame::NoFrame);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setFixedHeight(40);
        strip->setStyleSheet(
            QStringLiteral("QScrollArea,#cmProfileIndustryRow{background:transparent;}"));
        auto *chips = new QWidget();
        chips->setObjectName(QStringLiteral("cmProfileIndustryRow"));
        auto *row = new QHBoxLayout(chips);
        row->setContentsMargins(0, 4, 0, 4);
        row->setSpacing(8);
        for (const CmFavoriteSector &sector : industries)
            row->addWidget(industryChip(sector, chips));
        row->addStretch(1);
        strip->setWidget(chips);
        strip->setWidgetResizable(true);
        strip->viewport()->setAutoFillBackground(false);
        column->addWidget(strip);
    }
    if (!profile.owningRoomId.isEmpty())
        column->addWidget(
            new CmRoomOwnerView(profile.owningRoomId, profile.id, cmRoomProviders().roomListBloc(),
                                communityInjector().create<CmRoomRepository>(), m_block));
    m_profileBlock->addWidget(m_block);
    m_bandName->setText(profile.fullName);
    if (m_lock)
        m_lock->setVisible(!profile.isAnalysisPublic);
    // The block can be rebuilt without any change of size, so the hand-placed title and lock are
    // positioned here too. The null argument tells the handler that there is no real event to pass
    // on.
    resizeEvent(nullptr);
}

void CmProfileScreen::resizeEvent(QResizeEvent *event)
{
    if (event)
        QWidget::resizeEvent(event);
    // Runs before the content exists as well, hence the null checks. Taking 56 px off both sides
    // keeps the title centred and clear of the 40 px options button with its 8 px margin. At a
    // width of 360 it gets 248 px, and below 112 it gets 0 rather than a negative width.
    if (m_bandName)
        m_bandName->setGeometry(56, 0, std::max(0, width() - 112), kBandHeight);
    if (m_lock && m_tabBar) {
        const QRectF tab = m_tabBar->tabRect(0);
        // Finds the left edge of the centred tab text and puts the lock before it. With the centre
        // at 90 and a text 60 wide, x is 90 - 30 - 20 = 40; the 14 px icon ends at 54, 6 px before
        // the text at 60. The measuring font has to match the one the tab is drawn with.
        const int text = QFontMetrics(TextStyle{14, 700, 20}.font())
                             .horizontalAdvance(m_tabBar->tabs().value(0));
        m_lock->move(int(tab.center().x() - text / 2.0 - 20), int(tab.center().y() - 7));
    }
}

// Turns the scroll offset into a collapse fraction f from 0 to 1 over the band's 88 px, and drives
// title, avatar and the paging of posts from it. At offset 44, f is 0.5: the avatar is half
// transparent and the title still invisible.
void CmProfileScreen::onScroll(int offset)
{
    const double full = kBandHeight;
    const double f = std::clamp(offset / full, 0.0, 1.0);
    // The name fades in over the last tenth of the header's collapse.
    const double nameOpacity = std::clamp((f - 0.9) / 0.1, 0.0, 1.0);
    // The factor x * x * (3 - 2x) eases the fade at both ends. At f = 0.925 the raw value 0.25
    // becomes about 0.16, while 0, 0.5 and 1 stay as they are.
    static_cast<QGraphicsOpacityEffect *>(m_bandName->graphicsEffect())
        ->setOpacity(nameOpacity * nameOpacity * (3 - 2 * nameOpacity));
    static_cast<QGraphicsOpacityEffect *>(m_avatar->graphicsEffect())->setOpacity(1 - f);
    // Moves the avatar up by the raw offset, in step with the content. At f = 1 it is hidden
    // altogether.
    m_avatar->move(16, kBandHeight - kAvatarBox + kAvatarHang - offset);
    m_avatar->setVisible(f < 1);
    // Asks for older posts within 40 px of the end, and just while the posts page is in front.
    // With a maximum of 1000 this starts at 960. It is repeated with each further movement in that
    // stretch.
    if (m_postsTab && m_tabPages->currentWidget() == m_postsTab &&
        offset >= m_scroll->verticalScrollBar()->maximum() - 40)
        m_postsTab->loadMore();
}

// Tab 0 opens the followers and any other value the followed accounts. The page flag must go
// together with the id that was chosen, since the id is either a page's or a user's.
void CmProfileScreen::openFollow(int tab)
{
    const CmProfileState &state = m_providers.profileBloc().state();
    if (!state.profile)
        return;
    const CmProfile &profile = *state.profile;
    const bool isPage = !profile.ownedPageId.isEmpty();
    auto *page = new CmFollowScreen(isPage ? profile.ownedPageId : profile.id, profile.fullName,
                                    tab == 0 ? FollowTabType::follower : FollowTabType::following,
                                    isPage, m_providers.followCubit(), m_navigation);
    launch(this, m_navigation.pushPage(page));
}

void CmProfileScreen::openFollowers()
{
    openFollow(0);
}

void CmProfileScreen::openFollowees()
{
    openFollow(1);
}

// Nothing is awaited for the result here: a saved profile comes back through the user bloc
// connection made in the constructor, which also closes the editor.
void CmProfileScreen::openEditor()
{
    auto *page = CmUpdateProfileScreen::create();
    launch(this, m_navigation.pushPage(page));
}

void CmProfileScreen::openOptions()
{
    CmProfileBloc &bloc = m_providers.profileBloc();
    const CmProfileState &state = bloc.state();
    if (!state.isSuccess() || !state.profile)
        return;
    // A copy, so the sheet's texts and ids do not depend on what the bloc holds later.
    const CmProfile profile = *state.profile;
    auto &navigation = m_navigation;
    auto *sheet = new QWidget();
    sheet->setObjectName(QStringLiteral("cmProfileOptionDialog"));
    sheet->setAttribute(Qt::WA_StyledBackground, true);
    sheet->setStyleSheet(QStringLiteral("#cmProfileOptionDialog{background:white;"
                                        "border-top-left-radius:16px;"
                                        "border-top-right-radius:16px;}"));
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(4);
    // Adds one row to the sheet. A tap pops the sheet before it acts; in the opposite order the
    // pop would remove the report screen that the action has just pushed.
    const auto item = [&](const QString &icon, const QString &text, std::function<void()> act) {
        auto *row = new TapArea(
            [&navigation, act = std::move(act)] {
                navigation.pop();
                act();
            },
            sheet);
        row->setObjectName(text);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 10, 0, 10);
        line->setSpacing(12);
        line->addWidget(cmSvg(icon, QSize(24, 24), row));
        line->addWidget(
            profileLabel(text, TextStyle{16, 400, 22, QColor(palette::community::kInk)}, row), 1);
        column->addWidget(row);
    };
    // A blocked user can just be unblocked; reporting is offered along with blocking. The block
    // events carry no id, so they do not say which user they mean, whereas the report takes the id
    // copied above.
    if (profile.isBlocked) {
        item(QStringLiteral("ic_block_user.svg"),
             i18n(QStringLiteral("cm_profile_unblock_user"),
                  {{QStringLiteral("name"), profile.fullName}}),
             [&bloc] { bloc.add(CmUnblockUserEvent{}); });
    } else {
        item(QStringLiteral("ic_block_user.svg"),
             i18n(QStringLiteral("cm_profile_block_user"),
                  {{QStringLiteral("name"), profile.fullName}}),
             [&bloc] { bloc.add(CmBlockUserEvent{}); });
        const QString id = profile.id;
        item(QStringLiteral("ic_report_user.svg"),
             i18n(QStringLiteral("cm_profile_report_user"),
                  {{QStringLiteral("name"), profile.fullName}}),
             [&navigation, id] {
                 pushReportScreen(navigation,
                                  {.ownerId = id, .postId = QString(), .type = CmReportType::user});
             });
    }
    launch(this, navigation.modalBottomPage(sheet));
}

} // namespace tovra::community
