#pragma once

#include "features/community/data/cm_post.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

namespace tovra::community {

/// One reaction with its count.
struct CmReactionInfo
{
    CmReactionType type = CmReactionType::none;
    int count = 0;

    bool operator==(const CmReactionInfo &) const = default;
    /// The reactions that have any, in stripe order.
    [[nodiscard]] static QList<CmReactionInfo> fromCount(const CmReactionCount &counts);
};

/// Largest first; equal counts keep their order.
[[nodiscard]] QList<CmReactionInfo> sortedByCount(QList<CmReactionInfo> reactions);

/// The relative time of a post, comment or reply against `now`: minutes, hours, "Hôm qua"
/// for exactly one day, the date from two days on; a time in the future reads as just now.
[[nodiscard]] QString getTime(const QDateTime &time, const QDateTime &now);

[[nodiscard]] QColor reactionColor(CmReactionType type);
/// The translated label ("Thích" …); empty for `none`.
[[nodiscard]] QString reactionLabel(CmReactionType type);
/// The emoji picture of a reaction; empty for `none`.
[[nodiscard]] QString reactionAsset(CmReactionType type);

/// width / height within 2/3..3; 1.5 without both sizes.
[[nodiscard]] double imageAspectRatio(double width, double height);

/// An asset path below the assets folder.
[[nodiscard]] QString cmAsset(const QString &relative);

/// A plain post text as rich text, its hashtags bold in the link colour; the editor's tag
/// pattern without its Nordic, Turkish and German letters, which end a tag here.
[[nodiscard]] QString cmHighlightedPlainText(const QString &text);

} // namespace tovra::community
