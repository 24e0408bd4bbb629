/*
 * Builds the challenge's main screen and connects its cards to two state holders, one for the
 * profile and statistics and one for the question. The opening load and the pull-to-refresh both
 * go through the profile holder, whose state changes also feed the prize card. Taps on the cards
 * lead to the navigator or to startQuestion, openHistory and share. The question holder refers to
 * the profile holder, so the profile is created first and closed last.
 */
#include "features/daily_challenge/ui/screen/daily_challenge_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/daily_challenge/navigation/daily_challenge_navigator.h"
#include "features/daily_challenge/ui/bloc/challenge_profile_cubit.h"
#include "features/daily_challenge/ui/bloc/challenge_question_cubit.h"
#include "features/daily_challenge/ui/challenge_look.h"
#include "features/daily_challenge/ui/daily_challenge_tracking.h"
#include "features/daily_challenge/ui/screen/history/daily_challenge_history_screen.h"
#include "features/daily_challenge/ui/screen/parts/daily_challenge_background.h"
#include "features/daily_challenge/ui/screen/parts/daily_challenge_checking.h"
#include "features/daily_challenge/ui/screen/parts/daily_challenge_helper.h"
#include "features/daily_challenge/ui/screen/parts/daily_challenge_share_card.h"
#include "features/daily_challenge/ui/screen/parts/daily_challenge_statistical.h"
#include "features/daily_challenge/ui/screen/parts/user_prize_card.h"
#include "features/daily_challenge/ui/screen/question/daily_challenge_question_screen.h"
#include "features/promotion/promotion_routes.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/navigation/hero.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"
#include "widgets/states/refresh_header_indicator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace tovra::daily_challenge {

namespace {

/// Runs `follow` whenever the watched widget moves, resizes, shows or hides.
class ChallengeHeaderFollower final : public QObject
{
public:
    ChallengeHeaderFollower(std::function<void()> follow, QObject *parent)
        : QObject(parent), m_follow(std::move(follow))
    {}

protected:
    // Qt delivers these events after the geometry or visibility has changed, so the callback reads
    // the new values. Returning false lets the watched widget still handle the event itself.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            m_follow();
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void()> m_follow;
};

} // namespace

namespace {

// Lays out the introduction and the detail link on the left and the picture on the right. The
// introduction is escaped because it is joined to bold HTML and shown as rich text.
QWidget *dailyChallengeTitle(std::function<void()> onDetail, QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    auto *title = new QWidget(parent);
    title->setObjectName(QStringLiteral("DailyChallengeTitle"));
    auto *row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(8);
    texts->addWidget(challengeLabel(i18n(QStringLiteral("challenge_intro")).toHtmlEscaped() +
                                        boldHtml(QStringLiteral("1.500.000đ")),
                                    kChallengeBody, Qt::AlignLeft, true, title));
    auto *link = new TapArea(std::move(onDetail), title);
    link->setObjectName(QStringLiteral("challengeSeeDetail"));
    link->setCursor(Qt::PointingHandCursor);
    auto *linkRow = new QHBoxLayout(link);
    linkRow->setContentsMargins(0, 0, 0, 0);
    linkRow->setSpacing(4);
    QLabel *linkText = challengeLabel(i18n(QStringLiteral("challenge_see_detail")),
                                      kChallengeStrong.withColor(theme.primaryColor));
    // The labels let mouse events through, so a click on the text or the arrow reaches the TapArea
    // around them.
    linkText->setAttribute(Qt::WA_TransparentForMouseEvents);
    linkText->setWordWrap(false);
    linkRow->addWidget(linkText);
    QLabel *arrow =
        challengeLabel(QStringLiteral("›"), kChallengeHeading.withColor(theme.primaryColor));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow->setWordWrap(false);
    linkRow->addWidget(arrow);
    linkRow->addStretch(1);
    texts->addWidget(link);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    QWidget *picture = challengePicture(QStringLiteral("home.png"), QSize(120, 110), title);
    // The same tag and picture are used by DailyChallengePublicDialog, so the two must stay equal.
    setHeroTag(*picture, QStringLiteral("hero_daily_challenge"));
    row->addWidget(picture, 0, Qt::AlignTop);
    return title;
}

} // namespace

// The navigator must not be null, as it is dereferenced here. The callbacks below hold references
// to it, and the shared pointer in m_args keeps it alive for as long as the screen lives.
DailyChallengeScreen::DailyChallengeScreen(Args args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("DailyChallengeScreen"));
    // The profile holder must exist before the question holder, which takes a reference to it.
    m_profile = new ChallengeProfileCubit(m_args.repository, m_args.navigator, m_args.userId, this);
    m_question = new ChallengeQuestionCubit(m_args.repository, m_args.navigator, *m_profile, this);
    m_refresh = new RefreshController(this);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto *background = new DailyChallengeBackground(this);
    page->addWidget(background);
    auto *column = new QVBoxLayout(background);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    NavigationServiceType &navigation = m_args.navigator->navigation();
    column->addWidget(new TovraAppBar({.title = i18n(QStringLiteral("challenge_title")),
                                       .onBack = [&navigation] { navigation.pop(); }},
                                      background));

    auto *scroll = new ScrollPage({.margins = QMargins(16, 8, 16, 16), .spacing = 0}, background);
    column->addWidget(scroll, 1);
    QVBoxLayout *list = scroll->column();
    DailyChallengeNavigator &navigator = *m_args.navigator;
    list->addWidget(
        dailyChallengeTitle([&navigator] { navigator.toCampaign(); }, scroll->content()));
    list->addSpacing(16);
    m_statistical = new DailyChallengeStatistical(
        *m_profile,
        {.onInfo = [&navigator] { navigator.toDetailDialog(); }, .onShare = [this] { share(); }},
        scroll->content());
    list->addWidget(m_statistical);
    list->addSpacing(16);
    m_prize = new UserPrizeCard(
        false, [&navigation] { launchRoute(nullptr, navigation.push(promotion::kAwardRoute)); },
        scroll->content());
    list->addWidget(m_prize);
    // Connected before the first load at the end of the constructor, so no state from that load is
    // missed. A state without statistics clears the prize.
    connect(m_profile, &CoreBlocBase::stateChanged, m_prize, [this] {
        const ChallengeProfileState &state = m_profile->state();
        m_prize->setPrize(state.stats ? state.stats->latestUserPrize : std::nullopt);
    });
    // Takes both holders, since it deals with the profile as well as the question; its start
    // callback goes through startQuestion so that the click is also tracked.
    m_checking = new DailyChallengeChecking(*m_profile, *m_question,
                                            {.onInfo = [&navigator] { navigator.toCampaign(); },
                                             .onStart = [this] { startQuestion(); }},
                                            scroll->content());
    list->addWidget(m_checking);
    list->addSpacing(16);
    list->addWidget(new DailyChallengeHelper(
        {.onEducation =
             [&navigator] {
                 DailyChallengeTracking::trackKeyChallengeQuestionToEducation();
                 navigator.toEducation();
             },
         .onHelp =
             [&navigator] {
                 DailyChallengeTracking::trackKeyChallengeQuestionToHelp();
                 navigator.toHelperCenter();
             },
         .onHistory =
             [this] {
                 // Recorded before openHistory, so the event is sent even when that method returns
                 // without opening anything.
                 DailyChallengeTracking::trackKeyChallengeQuestionToHistory();
                 openHistory();
             }},
        scroll->content()));
    list->addSpacing(16);
    list->addStretch(1);

    auto *refresher =
        new SmartRefresher(scroll, *m_refresh, {.enablePullDown = true, .enablePullUp = false});
    // The spinner comes down above the list, which it pushes down, instead of covering the title.
    QWidget *spinner = refresher->header();
    // The follower is a child of the spinner it watches, so it is deleted together with it and its
    // captured pointer does not outlive the spinner.
    spinner->installEventFilter(new ChallengeHeaderFollower(
        [spinner, list] {
            // QRect::bottom() is y + height - 1, hence the + 1. A spinner 60 high at y = -40 has
            // its bottom at 19, so 20 pixels show and the top margin becomes 28. When it is hidden
            // or wholly above the edge the result is 0 and the margin returns to 8.
            const int shown =
                spinner->isVisible() ? std::max(0, spinner->geometry().bottom() + 1) : 0;
            // Repeats the margins given to the ScrollPage above; change both together, or the list
            // will shift when the spinner first moves.
            list->setContentsMargins(16, 8 + shown, 16, 16);
        },
        spinner));
    connect(m_refresh, &RefreshController::refreshRequested, this, [this] {
        // The reload may finish after the screen and its controller are gone, so the callback
        // checks a guarded pointer before it ends the refresh.
        const QPointer<RefreshController> refresh(m_refresh);
        m_profile->reloadThen([refresh] {
            if (refresh)
                refresh->refreshCompleted();
        });
    });
    // Comes last, when the cards and connections that show the result are in place.
    launch(this, m_profile->onGetDailyChallengeProfile());
}

DailyChallengeScreen::~DailyChallengeScreen()
{
    // Both holders are closed while they still exist, since the base class deletes the child
    // objects only after this body. The question goes first because it refers to the profile.
    m_question->close();
    m_profile->close();
}

// The question screen opens from the callback handed to loadQuestion, not from here. That callback
// may come after this screen is gone: the question holder is its child, so checking self also
// covers the plain pointer.
void DailyChallengeScreen::startQuestion()
{
    const QPointer<DailyChallengeScreen> self(this);
    NavigationServiceType &navigation = m_args.navigator->navigation();
    ChallengeQuestionCubit *question = m_question;
    launch(this, m_question->loadQuestion([self, &navigation, question] {
        if (self)
            DailyChallengeQuestionScreen::push(navigation, *question);
    }));
    // Counts the tap itself, whether or not a question screen follows.
    DailyChallengeTracking::trackKeyChallengeQuestionClicked();
}

// Does nothing without a public window. The history screen receives this screen's profile holder
// instead of making one, so both work on the same statistics.
void DailyChallengeScreen::openHistory()
{
    if (!m_args.publicWindow)
        return;
    DailyChallengeHistoryScreen::push(m_args.navigator->navigation(),
                                      {.repository = m_args.repository,
                                       .publicWindow = m_args.publicWindow,
                                       .profile = m_profile,
                                       .identityUid = m_args.identityUid,
                                       .fullName = m_args.fullName});
}

void DailyChallengeScreen::share()
{
    // The tap is recorded even if the statistics have not loaded and there is nothing to share.
    DailyChallengeTracking::trackKeyChallengeShare();
    if (!m_profile->state().stats)
        return;
    NavigationServiceType &navigation = m_args.navigator->navigation();
    // The loading indicator surrounds the copy, so an early return added between the two calls
    // would have to hide it as well.
    navigation.showLoading();
    shareStatisticsCard(*m_profile->state().stats);
    navigation.hideLoading();
    // The desktop has no share sheet: the card goes to the clipboard, and the person is told.
    navigation.showSnackBar(i18n(QStringLiteral("challenge_share_copied")),
                            QColor(palette::kSuccess), std::chrono::seconds(3));
}

} // namespace tovra::daily_challenge
