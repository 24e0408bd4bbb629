/*
 * Reads the feedback topics from a shared settings document and stores and loads the user's own
 * feedback entries through the document client. Each method is a coroutine that awaits one client
 * call; the entries themselves convert to and from JSON.
 */
#include "features/feedback_center/data/feedback_service.h"

#include "platform/firestore/document_client.h"

namespace tovra::feedback_center {

FeedbackService::FeedbackService(firestore::DocumentClient &documents, QString userId)
    : m_documents(documents), m_userId(std::move(userId))
{}

QString FeedbackService::historyPath() const
{
    return QStringLiteral("users/") + m_userId + QStringLiteral("/feedback_history");
}

QCoro::Task<QStringList> FeedbackService::getFeedBackIssues()
{
    auto reading = m_documents.get(QStringLiteral("event_config/feedback"));
    const firestore::DocumentSnapshot snapshot = co_await std::move(reading);
    QStringList issues;
    const auto list = snapshot.data.find("issues");
    // A missing or non-array list gives an empty result, not an error, and elements that are not
    // text are skipped.
    if (list == snapshot.data.end() || !list->is_array())
        co_return issues;
    for (const auto &issue : *list)
        if (issue.is_string())
            issues.append(QString::fromStdString(issue.get<std::string>()));
    co_return issues;
}

// The entry is taken by value, so the coroutine has its own copy whatever the caller does with the
// original.
QCoro::Task<> FeedbackService::saveFeedbackHistory(FeedbackHistory entry)
{
    auto adding = m_documents.add(historyPath(), entry.toJson());
    [[maybe_unused]] const QString path = co_await std::move(adding);
}

QCoro::Task<QList<FeedbackHistory>> FeedbackService::getFeedbackHistory()
{
    const firestore::Query query = firestore::Query::collection(historyPath());
    auto reading = m_documents.runQuery(query);
    const QList<firestore::DocumentSnapshot> documents = co_await std::move(reading);
    QList<FeedbackHistory> entries;
    // One malformed document makes fromJson() throw, which fails the whole load. The entries keep
    // the order of the query result; sorting is left to the caller.
    for (const firestore::DocumentSnapshot &document : documents)
        entries.append(FeedbackHistory::fromJson(document.data));
    co_return entries;
}

} // namespace tovra::feedback_center
