/*
 * Builds a post's card, with the author row, text, attached content and bottom bar, and turns taps
 * on them into navigation, search, trading or the options menu. The constructor puts everything
 * together once from the card's own copy of the post; afterwards the card itself only refreshes
 * the age, holds or releases pictures and expands the text. Where the card is shown, kept in
 * m_parent, decides which taps act and whether the disclaimer appears. Screens open through a
 * navigator made for each tap or through application hooks, which are checked before each call
 * because they may be unset.
 */
#include "features/community/feed/ui/newsfeed/cm_post_card.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "document_editor/infrastructure/compute_text_span.h"
#include "features/community/community_hooks.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/domain/community_tracking.h"
#include "features/community/feed/ui/ama/cm_ama_views.h"
#include "features/community/feed/ui/cm_feed_providers.h"
#include "features/community/feed/ui/newsfeed/cm_mox_badges.h"
#include "features/community/feed/ui/newsfeed/cm_post_bottom_bar.h"
#include "features/community/feed/ui/newsfeed/cm_post_description.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/newsfeed/media/cm_media_views.h"
#include "features/community/feed/ui/newsfeed/media/cm_order_cards.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/navigation/community_navigator.h"
#include "widgets/controls/tap_area.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace tovra::community {

namespace colors = palette::community;

namespace {

// The finest step the age shows is a minute.
constexpr std::chrono::seconds kAgeTick{30};

} // namespace

void CmPostCard::setPicturesHeld(bool held)
{
    // Returning early spares the walk over all child widgets when nothing changes, so callers may
    // repeat the call freely.
    if (held == m_picturesHeld)
        return;
    m_picturesHeld = held;
    // A plain widget class: found by its type.
    for (QWidget *child : findChildren<QWidget *>())
        if (auto *picture = dynamic_cast<CmCachedImage *>(child))
            picture->setHeld(held);
}

// The description is one of two unrelated widget kinds, or null for a post without text. A
// dynamic_cast of null gives null, so such a post falls through to false.
bool CmPostCard::isTextExpanded() const
{
    if (auto *plain = dynamic_cast<CmReadMoreText *>(m_description))
        return plain->isExpanded();
    if (auto *styled = dynamic_cast<CmExpandableStyledPostDescription *>(m_description))
        return styled->isExpanded();
    return false;
}

void CmPostCard::showTextExpanded()
{
    if (auto *plain = dynamic_cast<CmReadMoreText *>(m_description)) {
        // toggle() flips the state, so calling it on a text already open would fold it again.
        if (!plain->isExpanded())
            plain->toggle();
    } else if (auto *styled = dynamic_cast<CmExpandableStyledPostDescription *>(m_description)) {
        styled->showWhole();
    }
}

QString moxRankText(qint64 rank)
{
    if (rank == 0)
        return QStringLiteral("⚽");
    // Pads to at least two digits: 7 becomes "07", 12 stays "12" and 123 stays "123".
    return QStringLiteral("⚽ ") + QStringLiteral("%1").arg(rank, 2, 10, QLatin1Char('0'));
}

// Both bounds matter: 10 still has the top colour, 11 to 39 the middle one, and 40 onwards the
// last.
QColor moxRankColor(qint64 rank)
{
    if (rank <= 10)
        return QColor(colors::kRankTop);
    if (rank < 40)
        return QColor(colors::kRankMiddle);
    return QColor(colors::kRankRest);
}

QWidget *cmPostNameRow(const CmPost &post, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto *name = new QLabel(post.author.fullName, box);
    name->setObjectName(QStringLiteral("CmPostAuthorName"));
    name->setStyleSheet(TextStyle{14, 600, 20, QColor(colors::kInk)}.styleSheet());
    row->addWidget(name);
    // The rank is optional, and a negative one counts as no rank, so neither gives a badge.
    if (post.mxRankIndex && *post.mxRankIndex >= 0) {
        const qint64 rank = *post.mxRankIndex;
        auto *badge = new QLabel(moxRankText(rank), box);
        badge->setObjectName(QStringLiteral("CmBadgeMoxRank"));
        // Rank 0 has only the ball as its text and goes without the coloured pill, in dark ink
        // instead of white.
        if (rank == 0)
            badge->setStyleSheet(TextStyle{12, 700, 16, QColor(colors::kInk)}.styleSheet());
        else
            badge->setStyleSheet(
                TextStyle{11, 700, 14, Qt::white}.styleSheet() +
                QStringLiteral(" background: %1; border-radius: 8px; padding: 1px 6px;")
                    .arg(moxRankColor(rank).name()));
        row->addWidget(badge);
    }
    if (post.moxPackage)
        row->addWidget(cmMoxPackageBadge(*post.moxPackage, box));
    // Takes the spare width, so the name and badges stay together at the left.
    row->addStretch(1);
    return box;
}

// Makes the widget for the post's attached content, or returns null when there is none; callers
// must check. Each type reads its own optional part of the data, and a type whose part is absent
// also ends in null rather than an empty frame.
QWidget *cmPostMediaView(const CmPost &post, const CmPostMediaArgs &args, QWidget *parent)
{
    if (!post.data)
        return nullptr;
    const CmPostData &data = *post.data;
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a type is added.
    switch (data.type) {
    case CmPostDataType::order:
        if (data.transaction)
            return CmTransactionOverview::feed(post, args.onTrade, parent);
        break;
    case CmPostDataType::image:
        if (data.image)
            return new ImagePostView(*data.image, post.id, parent);
        break;
    case CmPostDataType::gif:
        if (data.image)
            return new GifPostView(*data.image, post.id, parent);
        break;
    case CmPostDataType::link:
        if (data.url)
            return new UrlPostView(*data.url, parent);
        break;
    case CmPostDataType::watch_list:
        // The viewer's own watch list gets false here, anyone else's true.
        if (data.watchList)
            return new WatchListPostView(post.id, *data.watchList, !args.viewerIsAuthor, parent);
        break;
    case CmPostDataType::AMA:
        if (data.ama)
            return new CmAmaViewFeed(post.id, *data.ama, args.inRoomFeed,
                                     cmFeedProviders().amaTimer(), parent);
        break;
    case CmPostDataType::alert:
        if (data.alert)
            return new CmAlertOverviewFeed(*data.alert, post.id, parent);
        break;
    case CmPostDataType::room:
        if (data.room)
            return new CmRoomOverviewFeed(post.id, *data.room, parent);
        break;
    }
    return nullptr;
}

CmPostCard::CmPostCard(CmPost post, CmPostCardParent parent, bool fromProfileTab,
                       QWidget *parentWidget)
    : QWidget(parentWidget)
    , m_post(std::move(post))
    , m_parent(parent)
    , m_fromProfileTab(fromProfileTab)
{
    // Carries the post's id, so a particular card can be found by object name among many.
    setObjectName(QStringLiteral("CmPostCard_") + m_post.id);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopBar());

    // Has to exist before the description and media are built, as both take it as their parent. A
    // tap inside the body that no child handles opens the detail.
    m_body = new TapArea([this] { toPostDetailScreen(); }, this);
    m_body->setObjectName(QStringLiteral("CmPostBody"));
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 12);
    body->setSpacing(0);
    m_description = buildPostDescription();
    // Null for a post with neither styles nor text; the body then begins with the media.
    if (m_description)
        body->addWidget(m_description);
    // trade() is passed on only to the order view, which is made only when the post has a
    // transaction. That is what lets trade() read it unchecked.
    if (QWidget *media = cmPostMediaView(m_post,
                                         {.onTrade = [this] { trade(); },
                                          .viewerIsAuthor = isAuthor(),
                                          .inRoomFeed = m_parent == CmPostCardParent::roomFeed},
                                         m_body)) {
        // The frame adds margins around the media and has no parent at first; addLayout() hands it
        // to the body's layout.
        auto *frame = new QVBoxLayout();
        frame->setContentsMargins(16, 16, 16, 0);
        frame->addWidget(media);
        body->addLayout(frame);
    }
    // Shown in the detail only, and not for posts that come from a page.
    if (m_parent == CmPostCardParent::postDetail && !m_post.postFromPage) {
        auto *disclaimer = new QLabel(i18n(QStringLiteral("cm_disclaimer")), m_body);
        disclaimer->setWordWrap(true);
        disclaimer->setContentsMargins(16, 12, 16, 0);
        disclaimer->setStyleSheet(TextStyle{12, 400, 16, QColor(colors::kHint)}.styleSheet());
        body->addWidget(disclaimer);
    }
    column->addWidget(m_body);

    // The bar gets its own copy of the post and follows reaction changes by itself, so m_post here
    // keeps the values the card was built with. Its comment callback is the same detail navigation
    // as a tap on the body, which returns at once when the card is already in the detail.
    m_bottomBar = new CmPostBottomBar(
        m_post, [this] { toPostDetailScreen(); }, m_parent == CmPostCardParent::postDetail, this);
    column->addWidget(m_bottomBar);
}

void CmPostCard::paintEvent(QPaintEvent *)
{
    // Painted rather than styled: a style sheet of the card's own would be matched anew against
    // every widget inside each card built, which a long feed pays in time and memory.
    QPainter(this).fillRect(rect(), Qt::white);
}

bool CmPostCard::isAuthor() const
{
    // Without user info nobody counts as the author, whatever id() would return.
    return cmUser().userInfo() && m_post.author.userId == cmUser().id();
}

QWidget *CmPostCard::buildTopBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 16, 8, 12);
    row->setSpacing(8);

    auto *author = new TapArea([this] { toProfileScreen(); }, bar);
    author->setObjectName(QStringLiteral("CmPostAuthor"));
    auto *authorRow = new QHBoxLayout(author);
    authorRow->setContentsMargins(0, 0, 0, 0);
    authorRow->setSpacing(10);
    auto *avatarBox = new QWidget(author);
    // Leaves 4 px beyond the 40 px picture for the room owner's badge: placed at 26 and 18 px
    // wide, it ends exactly at 44, in the bottom right corner.
    avatarBox->setFixedSize(44, 44);
    auto *avatar = new CircleNetworkImage(m_post.author.avatarUrl, 40, avatarBox);
    avatar->move(0, 0);
    if (m_post.author.isRoomOwner) {
        QWidget *badge = cmSvg(QStringLiteral("badge_room_owner.svg"), QSize(18, 18), avatarBox);
        badge->setObjectName(QStringLiteral("CmRoomOwnerBadge"));
        badge->move(26, 26);
    }
    authorRow->addWidget(avatarBox);
    auto *lines = new QVBoxLayout();
    lines->setSpacing(2);
    lines->addWidget(cmPostNameRow(m_post, author));
    m_handle = new QLabel(author);
    m_handle->setObjectName(QStringLiteral("CmPostHandle"));
    m_handle->setStyleSheet(TextStyle{12, 400, 16, QColor(colors::kMuted)}.styleSheet());
    // Fills the label at once, as the first tick comes only after 30 seconds. m_handle must exist
    // by now, since renderHandle() reads its text.
    renderHandle();
    // "vài giây trước" turns into minutes, hours and days while the card stays on screen.
    m_ageTick = clock().periodic(kAgeTick, [this] { renderHandle(); });
    lines->addWidget(m_handle);
    authorRow->addLayout(lines);
    row->addWidget(author);
    row->addStretch(1);

    auto *options = new TapArea(
        [this] {
            // The post and the author flag are taken at the moment of the tap and captured by
            // value, so the callback does not need this card to be alive when it runs.
            const CmPost post = m_post;
            const bool mine = isAuthor();
            const auto open = [post, mine] {
                if (const auto &show = communityFeedHooks().showPostOptions)
                    show(post, mine);
            };
            // When this returns true, opening the options is left to the callback; otherwise they
            // open straight away.
            if (cmUser().needPaperwork(open))
                return;
            open();
        },
        bar);
    options->setObjectName(QStringLiteral("CmPostOptions"));
    options->setFixedSize(32, 32);
    QWidget *dots = cmSvg(QStringLiteral("ic_more_vertical.svg"), QSize(20, 20), options);
    // Centres the icon in its tap area: (32 - 20) / 2 = 6.
    dots->move(6, 6);
    row->addWidget(options, 0, Qt::AlignTop);
    return bar;
}

void CmPostCard::renderHandle()
{
    const QString text = QStringLiteral("@") + m_post.author.nickName + QStringLiteral(" • ") +
                         getTime(m_post.createdAt, clock().now());
    // Most ticks leave the wording as it was, say within the same hour, and skipping those avoids
    // needless layout and repainting in each card.
    if (m_handle->text() != text)
        m_handle->setText(text);
}

// Styles win over plain text when a post has both. Both widgets report taps on their tags to
// onTappableTextTap(). Null means there is nothing to show, and the constructor then adds no
// widget.
QWidget *CmPostCard::buildPostDescription()
{
    if (!m_post.styles.isEmpty())
        return new CmExpandableStyledPostDescription(
            m_post.styles, [this](const QString &tag) { onTappableTextTap(tag); }, m_body);
    if (m_post.text.isEmpty())
        return nullptr;
    return new CmReadMoreText(
        m_post.text, [this](const QString &tag) { onTappableTextTap(tag); }, m_body);
}

// Requires m_post.data and its transaction, both read without a check. The tap is tracked even
// when no hook is set to open the stock.
void CmPostCard::trade() const
{
    CommunityTracking::trackActionTapCopyTrading(m_post.id);
    if (const auto &open = communityNavigatorHooks().openStockToCopy)
        open(m_post.data->transaction->stockSymbol, m_post);
}

void CmPostCard::toProfileScreen() const
{
    // On a profile tab, or in a detail opened from one, the author row does nothing, as it would
    // push the profile the user came from.
    const bool acts = m_parent == CmPostCardParent::globalFeed ||
                      m_parent == CmPostCardParent::roomFeed ||
                      m_parent == CmPostCardParent::search ||
                      (m_parent == CmPostCardParent::postDetail && !m_fromProfileTab);
    if (!acts)
        return;
    // Tracked before the id is checked, so a tap on an author without an id is recorded although
    // no screen opens.
    CommunityTracking::trackActionTapProfile(m_post.author.userId);
    if (!m_post.author.userId.isEmpty())
        communityInjector().create<CommunityNavigator>()->toProfileScreen(m_post.author.userId);
}

void CmPostCard::toPostDetailScreen() const
{
    // The card is already in the detail; without this return a tap on its body would push the same
    // screen again.
    if (m_parent == CmPostCardParent::postDetail)
        return;
    auto navigator = communityInjector().create<CommunityNavigator>();
    // The detail of a profile's post must know it, or its author row pushes the same profile.
    if (m_parent == CmPostCardParent::profileTab)
        navigator->toProfilePostDetailScreen(m_post.id);
    else
        navigator->toPostDetailScreen(m_post.id);
}

// Handles a tap on a tag in either kind of description. Only cards in the global feed act on it;
// elsewhere, or when the text holds no hashtag, the tap is dropped without being tracked.
void CmPostCard::onTappableTextTap(const QString &text) const
{
    const QRegularExpressionMatch match = document_editor::hashTagRegExp().match(text);
    if (!match.hasMatch() || m_parent != CmPostCardParent::globalFeed)
        return;
    // Trims first so that mid(1) removes the hash sign and not a leading space: " #abc " becomes
    // "abc".
    const QString keyword = text.trimmed().mid(1);
    if (const auto &search = communityNavigatorHooks().openSearch)
        search(QStringLiteral("cm-hashtag"), keyword);
    CommunityTracking::trackActionTapPostHashtag(keyword);
}

} // namespace tovra::community
