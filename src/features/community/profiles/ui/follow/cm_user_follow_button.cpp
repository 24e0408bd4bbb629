/*
 * Draws one button that edits, follows or opens the unfollow popup, depending on whose profile it
 * shows and on the shared follow state. The follow flag is not stored here: render() and tap()
 * both ask follows(), and the cubit's signal triggers a redraw. The follower count, by contrast,
 * is kept in the button's own copy of the profile, changed at each tap and sent to the profile
 * bloc. Both updates happen at once, without waiting for the server.
 */
#include "features/community/profiles/ui/follow/cm_user_follow_button.h"

#include "core/i18n.h"
#include "features/community/profiles/ui/follow/cm_user_follow_cubit.h"
#include "features/community/profiles/ui/profile/cm_profile_bloc.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/community_profile_palette.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace tovra::community {

namespace {

namespace profileColors = palette::community_profile;

// The selector names the button, so its label and popup, which are child widgets, do not inherit
// the pill. A radius of 16 is half the fixed height of 32 and gives round ends.
QString pill(const QColor &fill, const QColor &border)
{
    return QStringLiteral("#cmFollowButton{background:%1;border:1px solid %2;border-radius:16px;}")
        .arg(fill.name(), border.name());
}

} // namespace

CmUserFollowButton::CmUserFollowButton(bool isMyProfile, CmProfile profile,
                                       CmUserFollowCubit &follow, CmProfileBloc &profileBloc,
                                       std::function<void()> onEdit, QWidget *parent)
    : TapArea({}, parent)
    , m_isMyProfile(isMyProfile)
    , m_profile(std::move(profile))
    , m_follow(follow)
    , m_profileBloc(profileBloc)
    , m_onEdit(std::move(onEdit))
{
    setObjectName(QStringLiteral("cmFollowButton"));
    setAttribute(Qt::WA_StyledBackground, true);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(32);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 0, 14, 0);
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    // Lets a press on the text reach the button beneath it.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_label);
    setOnTap([this] { tap(); });
    connect(&m_follow, &CmUserFollowCubit::stateChanged, this, [this] { render(); });
    render();
}

QString CmUserFollowButton::label() const
{
    return m_label->text();
}

// A profile that owns a page is followed through that page. With id "7" and page "90" the calls
// use "90" and isPage true; with an empty page id they use "7" and false. Id and flag must go
// together in each cubit call.
QString CmUserFollowButton::followId() const
{
    return isPage() ? m_profile.ownedPageId : m_profile.id;
}

bool CmUserFollowButton::follows() const
{
    // A flag left by another profile neither shows nor acts here.
    return m_follow.answersFor(followId()) && m_follow.state().isFollowing;
}

void CmUserFollowButton::render()
{
    const QColor primary(palette::community::kLink);
    // The own profile never shows a follow state, so it returns before the width and the flag are
    // looked at.
    if (m_isMyProfile) {
        m_label->setText(i18n(QStringLiteral("cm_follow_edit_profile")));
        m_label->setStyleSheet(TextStyle{13, 600, 18, primary}.styleSheet());
        setStyleSheet(pill(Qt::white, primary));
        return;
    }
    // Follow and following share one width, 30 percent of the window but at least 110: a window of
    // 500 gives 150, one of 300 gives 110 instead of 90. It is worked out at each render, not on
    // resize.
    if (window())
        setFixedWidth(std::max(110, int(window()->width() * 0.3)));
    if (follows()) {
        m_label->setText(i18n(QStringLiteral("cm_follow_following")));
        m_label->setStyleSheet(TextStyle{13, 700, 18, primary}.styleSheet());
        setStyleSheet(pill(Qt::white, primary));
    } else {
        m_label->setText(i18n(QStringLiteral("cm_follow_follow")));
        m_label->setStyleSheet(TextStyle{13, 700, 18, Qt::white}.styleSheet());
        setStyleSheet(pill(QColor(profileColors::kFollow), primary));
    }
}

void CmUserFollowButton::tap()
{
    if (m_isMyProfile) {
        if (m_onEdit)
            m_onEdit();
        return;
    }
    // Unfollowing takes a second tap, on the popup; this one changes nothing yet.
    if (follows()) {
        showPopup();
        return;
    }
    // The cubit changes its flag and signals within this call, so the button is already redrawn
    // before the count follows.
    m_follow.onFollow(followId(), isPage());
    // The new count is stored back in m_profile, so later taps build on it: 10 becomes 11 on
    // follow and 10 again on unfollow.
    m_profile = m_profile.copyWith(m_profile.followerCount + 1);
    m_profileBloc.add(CmUpdateMyProfileEvent{m_profile});
}

void CmUserFollowButton::tapUnfollow()
{
    m_follow.unFollow(followId(), isPage());
    m_profile = m_profile.copyWith(m_profile.followerCount - 1);
    // The popup is closed last. WA_DeleteOnClose deletes it through the event loop, so the tap
    // handler that is running here can still finish.
    m_profileBloc.add(CmUpdateMyProfileEvent{m_profile});
    if (m_popup)
        m_popup->close();
}

void CmUserFollowButton::showPopup()
{
    // One popup at a time. The QPointer clears itself once the closed popup is deleted, and the
    // next tap can open a new one.
    if (m_popup)
        return;
    auto *popup = new TapArea([this] { tapUnfollow(); }, this);
    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setObjectName(QStringLiteral("cmUnfollowPopup"));
    popup->setAttribute(Qt::WA_StyledBackground, true);
    popup->setStyleSheet(
        QStringLiteral("#cmUnfollowPopup{background:white;border:1px solid %1;border-radius:8px;}")
            .arg(QColor(profileColors::kUnfollowBorder).name()));
    auto *column = new QVBoxLayout(popup);
    column->setContentsMargins(16, 10, 16, 10);
    const TextStyle red{14, 500, 20, QColor(profileColors::kUnfollow)};
    const QStringList lines{i18n(QStringLiteral("cm_follow_unfollow")),
                            QString(QStringLiteral("@") + m_profile.nickname)};
    for (const QString &text : lines) {
        auto *line = new QLabel(text, popup);
        line->setAlignment(Qt::AlignCenter);
        line->setStyleSheet(red.styleSheet());
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(line);
    }
    // The size must be settled first, since the position below is worked out from the popup's
    // width and height.
    popup->adjustSize();
    // The popup keeps clear of the screen's edges: 16 at the sides, 64 at the bottom.
    QPoint at = mapToGlobal(QPoint(width() - popup->width(), height() + 4));
    // The popup starts 4 below the button with their right edges in line and is then moved into
    // the allowed area. On a screen 400 wide from 0, that area runs from 16 to 383, so a popup 120
    // wide gets an x from 16 to 263. The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp does not allow, when the popup is wider than the area.
    if (const QScreen *screen = this->screen()) {
        const QRect room = screen->availableGeometry().adjusted(16, 16, -16, -64);
        at.setX(
            std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - popup->width())));
        at.setY(std::min(at.y(), room.bottom() - popup->height()));
    }
    popup->move(at);
    m_popup = popup;
    popup->show();
}

} // namespace tovra::community
