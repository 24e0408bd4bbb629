/*
 * Builds the share sheet of a post and puts either a picture of the post or its web address on the
 * clipboard. The sheet lays the picture card out as soon as it is created, so the capture button
 * only has to fit it once more and grab it. Both buttons first take what they need from the sheet,
 * then pop it, and then hand a copy step to one shared coroutine, which wraps that step in the
 * loading state, the floating bar and the closing snack bar. Nothing of the sheet is read after
 * the pop, and changes here must keep that order.
 */
#include "features/community/feed/ui/post_share/cm_post_share_dialog.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/community/feed/ui/newsfeed/cm_post_card.h"
#include "features/community/feed/ui/newsfeed/cm_post_description.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/newsfeed/reaction/cm_reaction_button.h"
#include "features/community/feed/ui/widget/cm_option_button.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "shared/config/config.h"
#include "shared/datetime/datetime_helper.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/community_comment_palette.h"
#include "widgets/theme/theme_model.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QSvgWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace tovra::community {

namespace {

namespace comment_colors = palette::community_comment;

constexpr int kFlushBarMs = 10000;
constexpr int kShownReactions = 3;
constexpr int kSharedTextLines = 1000;

QLabel *sharedLabel(const QString &text, TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style.styleSheet());
    return label;
}

/// The plain text with its hashtags in the link colour, cut only after 1000 lines.
QLabel *sharedPlainText(const CmPost &post, QWidget *parent)
{
    auto *text = new QLabel(parent);
    text->setObjectName(QStringLiteral("CmSharedText"));
    text->setTextFormat(Qt::RichText);
    // section() counts from 0 and includes its end index, so 0 to 999 keeps the first 1000 lines;
    // a shorter text comes back whole.
    text->setText(
        cmHighlightedPlainText(post.text.section(QLatin1Char('\n'), 0, kSharedTextLines - 1)));
    text->setWordWrap(true);
    text->setContentsMargins(16, 0, 16, 0);
    text->setStyleSheet(TextStyle{14, 400, 20, QColor(comment_colors::kInk)}.styleSheet());
    return text;
}

// With no reaction and no comment this is only a 12 px gap in place of the 40 px row. Otherwise
// each number shows only when it is above zero: with 0 reactions and 5 comments the stretch still
// holds the comment text at the right edge.
QWidget *sharedCountRow(const CmPost &post, QWidget *parent)
{
    const int total = CmPostCardShared::totalReactions(post.reactionCount);
    if (total == 0 && post.commentCount == 0) {
        auto *gap = new QWidget(parent);
        gap->setFixedHeight(12);
        return gap;
    }
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("CmSharedCounts"));
    row->setFixedHeight(40);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(16, 0, 16, 0);
    line->setSpacing(4);
    for (CmReactionType type : CmPostCardShared::shownReactions(post.reactionCount)) {
        auto *emoji = new QSvgWidget(reactionAsset(type), row);
        emoji->setFixedSize(18, 18);
        line->addWidget(emoji);
    }
    if (total > 0)
        line->addWidget(sharedLabel(QString::number(total),
                                    TextStyle{14, 400, 20, QColor(comment_colors::kMuted)}, row));
    line->addStretch(1);
    if (post.commentCount > 0) {
        auto *comments =
            sharedLabel(i18n(QStringLiteral("cm_comments_count"),
                             {{QStringLiteral("count"), QString::number(post.commentCount)}}),
                        TextStyle{14, 400, 20, QColor(comment_colors::kMuted)}, row);
        comments->setObjectName(QStringLiteral("CmSharedCommentCount"));
        line->addWidget(comments);
    }
    return row;
}

} // namespace

// Keeps the order sortedByCount gives and checks the size before each append, so the list never
// passes three; fewer kinds give a shorter list.
QList<CmReactionType> CmPostCardShared::shownReactions(const CmReactionCount &counts)
{
    QList<CmReactionType> shown;
    for (const CmReactionInfo &info : sortedByCount(CmReactionInfo::fromCount(counts))) {
        if (shown.size() == kShownReactions)
            break;
        shown.append(info.type);
    }
    return shown;
}

// The sum names each counter by hand, so a new kind of reaction must be added here too. Otherwise
// the count row shows too low a number, or falls back to the gap for a post that has reactions.
int CmPostCardShared::totalReactions(const CmReactionCount &counts)
{
    return counts.bull + counts.pig + counts.fox + counts.rabbit + counts.chick + counts.bear;
}

CmPostCardShared::CmPostCardShared(const CmPost &post, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CmPostCardShared"));
    // A QWidget subclass paints its style sheet background only with this attribute; the grabbed
    // picture needs it for its white ground.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CmPostCardShared { background: white; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(0);

    // The author row keeps its height; any height the body leaves goes below the picture.
    auto *topBox = new QWidget(this);
    topBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *top = new QHBoxLayout(topBox);
    top->setContentsMargins(16, 0, 16, 0);
    top->setSpacing(10);
    auto *avatarBox = new QWidget(this);
    avatarBox->setFixedSize(40, 46);
    auto *avatar = new CircleNetworkImage(post.author.avatarUrl, 40, avatarBox);
    avatar->move(0, 0);
    if (post.author.isRoomOwner) {
        QWidget *badge = cmSvg(QStringLiteral("badge_room_owner.svg"), QSize(15, 18), avatarBox);
        badge->setObjectName(QStringLiteral("CmRoomOwnerBadge"));
        // x = 40 - 15 - 2 = 23 and y = 40 + 6 - 18 = 28, so the badge ends 2 px inside the
        // avatar's right edge and hangs 6 px below it. Its bottom, 28 + 18 = 46, is the height of
        // the box; a lower badge would be clipped.
        badge->move(40 - 15 - 2, 40 + 6 - 18);
    }
    top->addWidget(avatarBox, 0, Qt::AlignTop);
    auto *names = new QVBoxLayout();
    names->setSpacing(2);
    names->addWidget(cmPostNameRow(post, this));
    // The day in Vietnam, where the post was written for, not the computer's.
    auto *date = sharedLabel(post.createdAt.toTimeZone(datetime_helper::locationVN())
                                 .toString(QStringLiteral("dd-MM-yyyy")),
                             TextStyle{12, 400, 16, QColor(comment_colors::kMuted)}, this);
    date->setObjectName(QStringLiteral("CmSharedDate"));
    names->addWidget(date);
    top->addLayout(names, 1);
    column->addWidget(topBox);
    column->addSpacing(10);

    // Styled content wins over plain text, and a post with neither gets no body at all. The styled
    // view can be folded, so it is opened in full here: nobody can expand a picture.
    if (!post.styles.isEmpty()) {
        auto *body = new CmExpandableStyledPostDescription(post.styles, {}, this);
        body->showWhole();
        column->addWidget(body);
    } else if (!post.text.isEmpty()) {
        column->addWidget(sharedPlainText(post, this));
    }
    // As a reader who is not the author sees it, outside a room feed; copying does nothing.
    if (QWidget *media = cmPostMediaView(post, {}, this)) {
        auto *frame = new QVBoxLayout();
        frame->setContentsMargins(16, 12, 16, 0);
        frame->addWidget(media);
        column->addLayout(frame);
    }
    column->addWidget(sharedCountRow(post, this));
    auto *divider = new QHBoxLayout();
    divider->setContentsMargins(16, 0, 16, 0);
    divider->addWidget(new CmFullWidthDivider(1, QColor(comment_colors::kRowBorder), this));
    column->addLayout(divider);
    auto *bar = new QHBoxLayout();
    bar->setContentsMargins(16, 0, 16, 0);
    bar->addWidget(new CmPostReactionButton(post, false, this), 1);
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("CmSharedLogo"));
    const QPixmap picture(assetsDir() + QStringLiteral("/community/logo_shared_post.png"));
    logo->setPixmap(picture.scaledToHeight(24, Qt::SmoothTransformation));
    bar->addWidget(logo, 0, Qt::AlignVCenter);
    // The bar sits in a widget of its own, not just a layout, because fitToWidth reads that
    // widget's geometry to find where the drawn content ends.
    auto *barBox = new QWidget(this);
    barBox->setFixedHeight(48);
    barBox->setLayout(bar);
    column->addWidget(barBox);
    // Spare height gathers below the bar, so the rows above are not pulled apart before fitToWidth
    // cuts it off.
    column->addStretch(1);
    m_bar = barBox;
}

// Can be called again at any time after construction: it first lifts the fixed height left by the
// last call, which would otherwise stop the card from growing or shrinking. The width is set
// before measuring because the height of wrapped text depends on it.
void CmPostCardShared::fitToWidth(int width)
{
    setFixedWidth(width);
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    adjustSize();
    // Forces the pending layout to run now; without it the bar's geometry read below could still
    // be the old one.
    layout()->activate();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a bar at y 300 with
    // height 48 has bottom 347, and the card becomes 348 px high.
    setFixedHeight(m_bar->geometry().bottom() + 1);
}

CmPostShareDialog::CmPostShareDialog(CmPost post, NavigationServiceType &navigation,
                                     QWidget *parent)
    : QWidget(parent), m_post(std::move(post)), m_navigation(navigation)
{
    // The picture is laid out but never seen: it waits off screen until it is grabbed.
    m_pictureHost = new QWidget();
    // With this attribute show() marks the host and its children visible and lays them out without
    // opening a window.
    m_pictureHost->setAttribute(Qt::WA_DontShowOnScreen);
    m_picture = new CmPostCardShared(m_post, m_pictureHost);
    m_picture->fitToWidth(kPictureWidth);
    m_pictureHost->resize(m_picture->size());
    m_pictureHost->show();

    // The callbacks hold a guarded pointer, so a press that arrives after the sheet is destroyed
    // does nothing.
    QPointer<CmPostShareDialog> self(this);
    cmFillOptionSheet(
        this,
        {new CmOptionButton(
             QStringLiteral("ic_share_capture.svg"), i18n(QStringLiteral("cm_share_capture")),
             [self] {
                 if (self)
                     self->shareCapture();
             },
             QColor(comment_colors::kInk)),
         new CmOptionButton(
             QStringLiteral("ic_share_link.svg"), i18n(QStringLiteral("cm_share_link")),
             [self] {
                 if (self)
                     self->shareLink();
             },
             QColor(comment_colors::kInk))},
        8, 24);
}

CmPostShareDialog::~CmPostShareDialog()
{
    // The host was created without a parent, so it must be freed here; the picture is its child
    // and goes with it.
    delete m_pictureHost;
}

// Each sheet keeps its own copy of the post, so the caller's post need not outlive this call.
void CmPostShareDialog::show(const CmPost &post, NavigationServiceType &navigation)
{
    launch(nullptr, navigation.showSafeAppBottomSheet(new CmPostShareDialog(post, navigation)));
}

// The id is percent-encoded so that it stays one path segment: "a/b" becomes "a%2Fb". The result
// is plain ASCII, which makes fromLatin1 lossless.
QString CmPostShareDialog::postLink(const QString &postId)
{
    return Config::websiteUrl() + QStringLiteral("/cong-dong/bai-viet/") +
           QString::fromLatin1(QUrl::toPercentEncoding(postId));
}

void CmPostShareDialog::shareCapture()
{
    // Fits again before the grab, so that a change in the content's height since the constructor
    // is taken in.
    m_picture->fitToWidth(kPictureWidth);
    const QImage image = m_picture->grab().toImage();
    // A local reference stands in for the member, since the sheet may be gone after pop(). The
    // image is captured by value for the same reason.
    NavigationServiceType &navigation = m_navigation;
    navigation.pop();
    launch(nullptr, share(navigation, [image] { QApplication::clipboard()->setImage(image); }));
}

void CmPostShareDialog::shareLink()
{
    // The link is built before the pop because the post belongs to the sheet.
    const QString link = postLink(m_post.id);
    NavigationServiceType &navigation = m_navigation;
    navigation.pop();
    launch(nullptr, share(navigation, [link] { QApplication::clipboard()->setText(link); }));
}

// Static, so the coroutine holds no pointer to the sheet. The step is taken by value and lives in
// the coroutine's own frame, while navigation is only a reference and must outlive the call.
QCoro::Task<> CmPostShareDialog::share(NavigationServiceType &navigation,
                                       std::function<void()> step)
{
    navigation.showLoading();
    // With no active window there is no bar and the pointer is null. It is guarded because the bar
    // also deletes itself on a timer; deleting a null pointer does nothing.
    QPointer<QWidget> bar =
        showFlushBar(QApplication::activeWindow(), i18n(QStringLiteral("cm_share_link_copying")));
    step();
    delete bar.data();
    navigation.hideLoading();
    navigation.showSnackBar(i18n(QStringLiteral("cm_share_link_copied")));
    co_return;
}

// Returns null without a context. The bar belongs to the window and may be deleted by its timer,
// so a caller that keeps it should hold it in a QPointer.
QWidget *showFlushBar(QWidget *context, const QString &message)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    auto *bar = new QLabel(message, window);
    bar->setObjectName(QStringLiteral("CmFlushBar"));
    bar->setWordWrap(true);
    bar->setStyleSheet(QStringLiteral("#CmFlushBar { background: white; color: %1; "
                                      "border-radius: 16px; padding: 12px 16px; font-size: 14px; }")
                           .arg(QColor(comment_colors::kInk).name()));
    // The width is fixed before adjustSize so that the height fits the wrapped message. In a
    // window of 400 x 700 the bar is 368 wide, and with a height of 44 it lands at (16, 640),
    // leaving 16 px on the left, right and bottom.
    bar->setFixedWidth(window->width() - 32);
    bar->adjustSize();
    bar->move(16, window->height() - bar->height() - 16);
    bar->show();
    bar->raise();
    // The bar is the timer's context object, so closing it earlier cancels the deletion.
    QTimer::singleShot(kFlushBarMs, bar, &QObject::deleteLater);
    return bar;
}

} // namespace tovra::community
