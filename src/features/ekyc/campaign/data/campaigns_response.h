#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

namespace tovra::ekyc {

/// One campaign of the backend; the home reads its id and title.
struct Campaign
{
    QString id;
    QString title;
    QString smallImage;
    QString redirectTo;
    QString callToAction;
    nlohmann::ordered_json metadata = nlohmann::ordered_json::object();

    /// Absent texts read as "", absent metadata as an empty map.
    [[nodiscard]] static Campaign fromJson(const nlohmann::ordered_json &map);
    /// The stored form: "id", "small_image", "redirect_to", "call_to_action" and "metadata".
    [[nodiscard]] nlohmann::ordered_json toMap() const;

    bool operator==(const Campaign &) const = default;
};

/// The carousel's campaigns with how often the stored copy has been handed out.
struct CampaignsResponse
{
    qint64 total = 0;
    QList<Campaign> items;
    /// "dd/MM HH:mm" on the wire: no year.
    QDateTime fetchedAt;
    qint64 used = 1;

    /// `readAt` is the fetch time of an answer that carries none. Throws json::JsonFormatError
    /// on a value of the wrong type.
    [[nodiscard]] static CampaignsResponse fromJson(const nlohmann::ordered_json &map,
                                                    const QDateTime &readAt);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] bool isExpired() const { return used >= 5; }

    bool operator==(const CampaignsResponse &) const = default;
};

} // namespace tovra::ekyc
