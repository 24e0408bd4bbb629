/*
 * Reads a user's notifications from the document store and keeps that user's read marks in one
 * document. Each list call extends the same recipient query with its own time range, type or
 * limit, sorts by creation time and passes it to read, which runs it and decodes the results. The
 * marks are loaded and saved whole through ReadData's map form. The document client is held by
 * reference and must outlive the service and its running calls.
 */
#include "features/notification_in_app/data/notification_service.h"

#include "core/launch.h"
#include "core/tracking_service.h"
#include "platform/firestore/document_client.h"

namespace tovra::notification_in_app {

namespace {

firestore::Json notificationTimeJson(const QDateTime &time)
{
    return firestore::timestampJson(Timestamp::fromDateTime(time));
}

// Without a type no condition is added, so the query covers all types.
void addTypeFilter(firestore::Query &query, std::optional<NotificationType> type)
{
    if (type)
        query.where(QStringLiteral("content_type"), firestore::FilterOp::equal,
                    notificationTypeQueryValue(*type).toStdString());
}

} // namespace

NotificationServiceImpl::NotificationServiceImpl(firestore::DocumentClient &documents,
                                                 QString userId, QDateTime since)
    : m_documents(documents), m_userId(std::move(userId)), m_since(std::move(since))
{}

QString NotificationServiceImpl::notiCollection()
{
    return QStringLiteral("notifications");
}

QString NotificationServiceImpl::readDataDocument() const
{
    return QStringLiteral("read_notifications/") + m_userId;
}

// One "in" filter takes messages addressed to any of the listed ids in a single query. Each list
// call starts from here, so the recipient limit applies to all of them.
firestore::Query NotificationServiceImpl::recipientQuery() const
{
    auto query = firestore::Query::collection(notiCollection());
    query.where(QStringLiteral("user_id"), firestore::FilterOp::in,
                firestore::Json::array({"", "all", m_userId.toStdString()}));
    return query;
}

QCoro::Task<QList<InAppNotification>>
NotificationServiceImpl::getFirstNotifications(QDateTime after,
                                               std::optional<NotificationType> type)
{
    // The later time wins: with after on 3 May and m_since on 10 May, the query starts after 10
    // May. No limit is set on the number of results.
    const QDateTime lowerBound = std::max(after, m_since);
    auto query = recipientQuery();
    query.where(QStringLiteral("created_at"), firestore::FilterOp::greaterThan,
                notificationTimeJson(lowerBound));
    addTypeFilter(query, type);
    query.orderBy(QStringLiteral("created_at"), true);
    auto reading = read(std::move(query));
    co_return co_await std::move(reading);
}

QCoro::Task<QList<InAppNotification>>
NotificationServiceImpl::loadMoreNotifications(QDateTime before, int limit,
                                               std::optional<NotificationType> type)
{
    auto query = recipientQuery();
    // The window includes m_since but excludes before, so passing the creation time of the oldest
    // message on screen does not fetch that message again. With m_since on 1 May, before on 10 May
    // and a limit of 20, the result is the newest 20 at most from that span.
    query.where(QStringLiteral("created_at"), firestore::FilterOp::lessThan,
                notificationTimeJson(before));
    query.where(QStringLiteral("created_at"), firestore::FilterOp::greaterThanOrEqual,
                notificationTimeJson(m_since));
    addTypeFilter(query, type);
    query.orderBy(QStringLiteral("created_at"), true).limit(limit);
    auto reading = read(std::move(query));
    co_return co_await std::move(reading);
}

QCoro::Task<QList<InAppNotification>>
NotificationServiceImpl::getFirstNotificationsByCount(int count)
{
    // Adds no time condition, so m_since has no effect on this call.
    auto query = recipientQuery();
    query.orderBy(QStringLiteral("created_at"), true).limit(count);
    auto reading = read(std::move(query));
    co_return co_await std::move(reading);
}

// A document that cannot be decoded is recorded and left out, so one bad entry does not cost the
// whole list. The result can therefore be shorter than the query's limit even when older messages
// exist. The query itself runs outside the try block, so its failure reaches the caller.
QCoro::Task<QList<InAppNotification>> NotificationServiceImpl::read(firestore::Query query)
{
    // Bound before the await so that nothing after the suspension reads a member of the service.
    auto &documents = m_documents;
    const QList<firestore::DocumentSnapshot> found = co_await documents.runQuery(std::move(query));
    QList<InAppNotification> notifications;
    notifications.reserve(found.size());
    for (const auto &document : found) {
        try {
            notifications.append(InAppNotification::fromMap(document.id(), document.data));
        } catch (const std::exception &) {
            TrackingService::shared().recordError(std::current_exception());
        }
    }
    co_return notifications;
}

QCoro::Task<ReadData> NotificationServiceImpl::getReadData()
{
    auto &documents = m_documents;
    const QString path = readDataDocument();
    const firestore::DocumentSnapshot stored = co_await documents.get(path);
    // A stored document that cannot be read throws out of this call; only an absent one is
    // replaced by empty marks.
    if (stored.exists)
        co_return ReadData::fromMap(stored.data);
    // Not waited for: the empty marks are what the caller sees either way.
    launch(nullptr, documents.set(path, ReadData::empty().toMap()));
    co_return ReadData::empty();
}

// Takes the marks by value so the coroutine owns them for its whole run. As the whole document is
// replaced, the caller must pass every mark and id, not just the changed ones.
QCoro::Task<> NotificationServiceImpl::setReadData(ReadData data)
{
    auto &documents = m_documents;
    const QString path = readDataDocument();
    // Built before the await (GCC 12).
    firestore::Json stored = data.toMap();
    auto writing = documents.set(path, std::move(stored));
    co_await std::move(writing);
}

} // namespace tovra::notification_in_app
