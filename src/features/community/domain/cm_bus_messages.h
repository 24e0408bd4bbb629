#pragma once

#include <QString>

namespace tovra::community {

// The community's messages on the notification center. Map payloads are QVariantMaps keyed by
// the option names below.

inline const QString kCmDidDeletePost = QStringLiteral("cmDidDeletePost");
inline const QString kCmUpdateGlobalFeed = QStringLiteral("cmUpdateGlobalFeed");
inline const QString kCmHasNewRoomPost = QStringLiteral("cmHasNewRoomPost");
inline const QString kCmDidBlockUser = QStringLiteral("cmDidBlockUser");
inline const QString kCmDidUnblockUser = QStringLiteral("cmDidUnblockUser");
/// The payload is a feed tab's index.
inline const QString kCmSwitchFeedTab = QStringLiteral("cmSwitchFeedTab");
inline const QString kCmDidCreateRoom = QStringLiteral("cmDidCreateRoom");

/// `CmDidDeletePostOption.postId`: the deleted post's id.
inline const QString kCmDidDeletePostOptionPostId = QStringLiteral("postId");
/// `CmUpdateGlobalFeedOption.addPostAtTop`: a `CmPost`; `.refreshList`: a bool.
inline const QString kCmUpdateGlobalFeedOptionAddPostAtTop = QStringLiteral("addPostAtTop");
inline const QString kCmUpdateGlobalFeedOptionRefreshList = QStringLiteral("refreshList");
/// `CmHasNewRoomPost.addPostAtTop`.
inline const QString kCmHasNewRoomPostAddPostAtTop = QStringLiteral("addPostAtTop");
/// `CmDidBlockUserOption.uid` and `CmDidUnblockUserOption.uid`.
inline const QString kCmDidBlockUserOptionUid = QStringLiteral("uid");
inline const QString kCmDidUnblockUserOptionUid = QStringLiteral("uid");

} // namespace tovra::community
