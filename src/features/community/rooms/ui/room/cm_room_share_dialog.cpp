/*
 * Offers a bottom sheet with the ways to share a room: opening the post editor with the room, or
 * copying its link. Each action first takes what it needs into locals, then closes the sheet, then
 * goes on without it. The link message runs as a static coroutine for the same reason.
 */
#include "features/community/rooms/ui/room/cm_room_share_dialog.h"

#include "core/clock_delay.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "features/community/community_hooks.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/feed/ui/post_share/cm_post_share_dialog.h"
#include "features/community/feed/ui/widget/cm_option_button.h"
#include "shared/config/config.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/community_palette.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QUrl>

namespace tovra::community {

CmRoomShareDialog::CmRoomShareDialog(CmRoom room, NavigationServiceType &navigation,
                                     QWidget *parent)
    : QWidget(parent), m_room(std::move(room)), m_navigation(navigation)
{
    setObjectName(QStringLiteral("CmRoomShareDialog"));
    QList<QWidget *> entries;
    const QColor ink(palette::community::kInk);
    // Members who may not post get the link entry alone.
    if (cmUser().canCreatePost())
        entries.append(new CmOptionButton(
            QStringLiteral("ic_room_share_community.svg"),
            i18n(QStringLiteral("cm_room_share_community")), [this] { shareToCommunity(); }, ink,
            this));
    entries.append(new CmOptionButton(
        QStringLiteral("ic_room_share_app.svg"), i18n(QStringLiteral("cm_room_share_apps")),
        [this] { shareToApps(); }, ink, this));
    cmFillOptionSheet(this, entries, 8, 24);
}

void CmRoomShareDialog::show(const CmRoom &room, NavigationServiceType &navigation)
{
    launch(nullptr, navigation.showSafeAppBottomSheet(new CmRoomShareDialog(room, navigation)));
}

QString CmRoomShareDialog::roomLink(const QString &roomId)
{
    // The id is escaped to stay one path segment: "a/b c" becomes "a%2Fb%20c". The escaped text is
    // plain ASCII, so Latin-1 loses nothing.
    return Config::websiteUrl() + QStringLiteral("/cong-dong/nhom/") +
           QString::fromLatin1(QUrl::toPercentEncoding(roomId));
}

void CmRoomShareDialog::shareToCommunity()
{
    // Copied before the pop, after which no member of the sheet is used.
    const CmRoomBasics room = m_room;
    m_navigation.pop();
    // With no editor hook set, the sheet just closes.
    if (const auto &open = communityNavigatorHooks().openRoomPostEditor)
        open(room);
}

void CmRoomShareDialog::shareToApps()
{
    NavigationServiceType &navigation = m_navigation;
    const QString link = roomLink(m_room.id);
    // The message goes on the window the sheet was shown in, which outlives the sheet.
    const QPointer<QWidget> page = window();
    navigation.pop();
    launch(nullptr, shareLink(navigation, page, link));
}

QCoro::Task<> CmRoomShareDialog::shareLink(NavigationServiceType &navigation,
                                           QPointer<QWidget> window, QString link)
{
    navigation.showLoading();
    // If the window has gone by now, the message goes on the active one.
    QPointer<QWidget> bar = showFlushBar(window ? window.data() : QApplication::activeWindow(),
                                         i18n(QStringLiteral("cm_room_link_copied")));
    // The room's link is what other applications take from the clipboard; the message stays
    // long enough to be read.
    QApplication::clipboard()->setText(link);
    // The loading state and the message both last for this pause, so the navigation must outlive
    // it.
    auto reading = clockDelay(kLinkMessagePause);
    co_await std::move(reading);
    // The bar may have gone during the pause; its pointer is then null and the delete does
    // nothing.
    delete bar.data();
    navigation.hideLoading();
}

} // namespace tovra::community
