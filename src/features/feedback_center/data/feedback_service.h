#pragma once

#include "core/registry/per_request.h"
#include "features/feedback_center/data/feedback_history.h"

#include <QCoroTask>
#include <QStringList>

namespace tovra::firestore {
class DocumentClient;
}

namespace tovra::feedback_center {

/// The feedback documents of the signed-in user and the topics offered, read and written
/// straight in the document database.
class FeedbackService
{
public:
    FeedbackService(firestore::DocumentClient &documents, QString userId);

    /// "issues" of "event_config/feedback", in stored order.
    [[nodiscard]] QCoro::Task<QStringList> getFeedBackIssues();
    [[nodiscard]] QCoro::Task<> saveFeedbackHistory(FeedbackHistory entry);
    /// Every entry of "users/<id>/feedback_history", in the database's order.
    [[nodiscard]] QCoro::Task<QList<FeedbackHistory>> getFeedbackHistory();

private:
    [[nodiscard]] QString historyPath() const;

    firestore::DocumentClient &m_documents;
    QString m_userId;
};

PerRequest registryKind(const FeedbackService *);

} // namespace tovra::feedback_center
