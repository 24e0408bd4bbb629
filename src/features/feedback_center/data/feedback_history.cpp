/*
 * Creates feedback entries, turns them into database JSON and back, and sorts them by time.
 * Reading is strict about the star number and the time, since an entry without them is refused
 * with an exception, and lenient about the two texts. Times are carried in whole milliseconds.
 */
#include "features/feedback_center/data/feedback_history.h"

#include "core/json/json_reader.h"
#include "platform/firestore/firestore_value.h"
#include "shared/datetime/datetime_helper.h"

#include <algorithm>

namespace tovra::feedback_center {

FeedbackHistory FeedbackHistory::create(const QString &content, const QStringList &topics,
                                        int starNumber)
{
    // Topics "a" and "b" become "a, b"; an empty list gives issues that are set but empty.
    return {.starNumber = starNumber,
            .createdAt = datetime_helper::getVNTimeNow(),
            .content = content,
            .issues = topics.join(QStringLiteral(", "))};
}

nlohmann::ordered_json FeedbackHistory::toJson() const
{
    // The moment goes through its microseconds since the epoch, as the database keeps it.
    const qint64 micros = createdAt.toMSecsSinceEpoch() * 1000;
    // Splits into whole seconds and nanoseconds: 1700000000123 ms is 1700000000123000 µs, which
    // gives 1700000000 s and 123000 µs, or 123000000 ns.
    const Timestamp stamp(micros / 1000000, int(micros % 1000000) * 1000);
    // Issues that are not set are written as an empty string, so they read back as set but empty.
    return {{"star_number", starNumber},
            {"created_at", firestore::timestampJson(stamp)},
            {"content", content.toStdString()},
            {"issues", issues.value_or(QString()).toStdString()}};
}

FeedbackHistory FeedbackHistory::fromJson(const nlohmann::ordered_json &map)
{
    const auto star = map.find("star_number");
    // A value such as 5.0 is stored as a float and is refused too. If `map` is no object, find()
    // returns end() and this throws as well.
    if (star == map.end() || !star->is_number_integer())
        throw json::JsonFormatError("feedback_history: star_number is not an integer");
    const auto created = map.find("created_at");
    const std::optional<Timestamp> stamp =
        created == map.end() ? std::nullopt : firestore::readTimestamp(*created);
    if (!stamp)
        throw json::JsonFormatError("feedback_history: created_at is not a timestamp");
    FeedbackHistory entry;
    entry.starNumber = star->get<int>();
    // The division drops what is below a millisecond: 123456789 ns counts as 123 ms.
    entry.createdAt =
        QDateTime::fromMSecsSinceEpoch(stamp->seconds() * 1000 + stamp->nanos() / 1000000)
            .toLocalTime();
    const auto content = map.find("content");
    if (content != map.end() && content->is_string())
        entry.content = QString::fromStdString(content->get<std::string>());
    // Missing or non-text issues stay unset, just as such content stays empty.
    const auto issues = map.find("issues");
    if (issues != map.end() && issues->is_string())
        entry.issues = QString::fromStdString(issues->get<std::string>());
    return entry;
}

void sortFeedbackHistory(QList<FeedbackHistory> &entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FeedbackHistory &a, const FeedbackHistory &b) {
                         // Strictly greater, so equal times compare false both ways, as the sort
                         // requires.
                         return a.createdAt > b.createdAt;
                     });
}

} // namespace tovra::feedback_center
