#pragma once

#include "core/registry/per_request.h"
#include "core/rx/subject.h"
#include "core/rx/subscription.h"
#include "features/community/data/cm_comment_records.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace tovra::firestore {
class DocumentClient;
}

namespace tovra::community {

/// The live comments of a post, as the document database keeps them.
class CmFirestoreService
{
public:
    virtual ~CmFirestoreService() = default;

    /// Follows the comments of `postId` (not those marked deleted), oldest first; the stream
    /// replays the latest list. Following another post ends the previous stream.
    [[nodiscard]] virtual rx::Stream<QList<CmComment>>
    getCommentListStream(const QString &postId) = 0;
};

PerRequest registryKind(const CmFirestoreService *);

/// Over the application's document client, asked for at each follow: "post/{id}/post_comment".
class FirestoreServiceImpl final : public CmFirestoreService
{
public:
    explicit FirestoreServiceImpl(std::function<firestore::DocumentClient &()> documents);
    ~FirestoreServiceImpl() override;

    [[nodiscard]] rx::Stream<QList<CmComment>> getCommentListStream(const QString &postId) override;

    /// One delivery as a list: deleted documents skipped, sorted by time. Throws on a document
    /// that does not read.
    [[nodiscard]] static QList<CmComment>
    readComments(const QList<std::pair<QString, nlohmann::ordered_json>> &documents);

private:
    std::function<firestore::DocumentClient &()> m_documents;
    std::unique_ptr<rx::BehaviorSubject<QList<CmComment>>> m_comments;
    rx::Subscription m_listening;
};

/// The document client the community follows; installed at start-up.
void setCommunityDocumentClient(std::function<firestore::DocumentClient &()> provider);
[[nodiscard]] firestore::DocumentClient &communityDocumentClient();

} // namespace tovra::community
