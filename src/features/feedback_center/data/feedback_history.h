#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra::feedback_center {

/// One sent feedback entry of the user.
struct FeedbackHistory
{
    int starNumber = 0;
    QDateTime createdAt;
    QString content;
    std::optional<QString> issues;

    /// Stamped with the corrected Vietnam-time moment; the topics joined with ", ".
    [[nodiscard]] static FeedbackHistory create(const QString &content, const QStringList &topics,
                                                int starNumber);
    /// "star_number", "created_at" (a timestamp), "content", "issues", in this order.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    /// Throws `json::JsonFormatError` when "star_number" is no integer or "created_at" no
    /// timestamp.
    [[nodiscard]] static FeedbackHistory fromJson(const nlohmann::ordered_json &map);

    bool operator==(const FeedbackHistory &) const = default;
};

/// Newest first; entries with equal times keep the order in which they were loaded.
void sortFeedbackHistory(QList<FeedbackHistory> &entries);

} // namespace tovra::feedback_center
