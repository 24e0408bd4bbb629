#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra::ekyc {

/// One marketing campaign of the backend.
struct Campaign
{
    QString id;
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
    QString shortDescription;
    QString title;
    QString shortTitle;
    QString status;
    QString image;
    QString smallImage;
    QString headerImage;
    nlohmann::ordered_json metadata = nlohmann::ordered_json::object();
    nlohmann::ordered_json redirectTo = nlohmann::ordered_json::object();
    nlohmann::ordered_json callToAction = nlohmann::ordered_json::object();
    QString contentHtml;

    /// Absent texts read as "", absent maps as empty ones, an absent or empty date as none; a
    /// value of the wrong type throws json::JsonFormatError.
    [[nodiscard]] static Campaign fromJson(const nlohmann::ordered_json &map);
    /// The stored form: "id", "small_image", "redirect_to", "call_to_action" and "metadata".
    [[nodiscard]] nlohmann::ordered_json toMap() const;

    /// The maps under "steps" of the metadata; none when absent.
    [[nodiscard]] QList<nlohmann::ordered_json> steps() const;
    [[nodiscard]] bool isActive() const { return status == QLatin1String("active"); }
    /// Started at most two whole days before `vnNow` (a start still to come counts as new).
    [[nodiscard]] bool newCampaign(const QDateTime &vnNow) const;

    bool operator==(const Campaign &) const = default;
};

/// The carousel's campaigns with how often the stored copy has been handed out.
struct CampaignsResponse
{
    qint64 total = 0;
    QList<Campaign> items;
    /// "dd/MM HH:mm" on the wire: no year, so a stored copy reads back in 1970.
    QDateTime fetchedAt;
    qint64 used = 1;

    /// `readAt` is the fetch time of an answer that carries none. Throws json::JsonFormatError
    /// on a value of the wrong type.
    [[nodiscard]] static CampaignsResponse fromJson(const nlohmann::ordered_json &map,
                                                    const QDateTime &readAt);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    /// Used five times, or fetched five whole hours after `now`. The age test is the fetch
    /// time minus now, so a stored copy (of 1970) expires by its use count alone.
    [[nodiscard]] bool isExpired(const QDateTime &now) const;

    bool operator==(const CampaignsResponse &) const = default;
};

} // namespace tovra::ekyc
