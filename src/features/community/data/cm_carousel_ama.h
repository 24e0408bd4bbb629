#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace tovra::community {

/// One AMA of the carousel above the timeline.
struct CmCarouselAma
{
    QString id;
    /// Empty for an AMA outside rooms.
    QString roomId;
    QString avatarUrl;
    QString topic;
    QDateTime startTime;
    QDateTime endTime;

    bool operator==(const CmCarouselAma &) const = default;
    /// "id" is required; the topic and times come from the nested "media" map, unreadable
    /// times becoming the default date.
    [[nodiscard]] static CmCarouselAma fromMap(const nlohmann::ordered_json &map);
};

} // namespace tovra::community
