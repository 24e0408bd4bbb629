/*
 * Follows the comments of one post in the document database and publishes them as a stream of
 * sorted lists. Each delivery goes from snapshots through readComments into a subject owned by the
 * service, and bad ids or unreadable documents become stream errors. Only one post is followed at
 * a time, so the listener and the subject are replaced together. The client comes from a provider
 * function, and a separate process-wide provider has to be set before communityDocumentClient is
 * called.
 */
#include "features/community/data/cm_firestore_service.h"

#include "platform/firestore/document_client.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tovra::community {

namespace {

using Json = nlohmann::ordered_json;

// The function-local static is built on first use, so it does not depend on the order of static
// initialisation. The reference lets the setter replace it.
std::function<firestore::DocumentClient &()> &documentClientProvider()
{
    static std::function<firestore::DocumentClient &()> provider;
    return provider;
}

/// Timestamps arrive as {"$timestamp": text}; the records read the text.
Json firestorePlainTimes(Json value)
{
    // Only an object with this single key is unwrapped: {"t": {"$timestamp": "x"}} becomes {"t":
    // "x"}. With a second key beside it the object stays, and its children are visited instead.
    if (value.is_object() && value.size() == 1 && value.contains("$timestamp"))
        return value["$timestamp"];
    if (value.is_object() || value.is_array())
        for (Json &child : value)
            child = firestorePlainTimes(std::move(child));
    return value;
}

} // namespace

FirestoreServiceImpl::FirestoreServiceImpl(std::function<firestore::DocumentClient &()> documents)
    : m_documents(std::move(documents))
{}

// Stops the listener before the subject goes away, since its callbacks hold a raw pointer to that
// subject.
FirestoreServiceImpl::~FirestoreServiceImpl()
{
    m_listening.cancel();
    if (m_comments)
        m_comments->close();
}

QList<CmComment>
FirestoreServiceImpl::readComments(const QList<std::pair<QString, Json>> &documents)
{
    QList<CmComment> comments;
    for (const auto &[id, data] : documents) {
        // A missing or non-text status counts as not deleted.
        const auto status = data.find("status");
        if (status != data.end() && status->is_string() && status->get<std::string>() == "deleted")
            continue;
        comments.append(CmComment::fromJson(firestorePlainTimes(data), id));
    }
    // Stable, so comments with equal times keep their order of delivery.
    std::stable_sort(comments.begin(), comments.end(), [](const CmComment &a, const CmComment &b) {
        return a.createdAt < b.createdAt;
    });
    return comments;
}

rx::Stream<QList<CmComment>> FirestoreServiceImpl::getCommentListStream(const QString &postId)
{
    // Cancel first: the old callbacks point at the subject that is freed when m_comments is
    // replaced below.
    m_listening.cancel();
    if (m_comments)
        m_comments->close();
    m_comments = std::make_unique<rx::BehaviorSubject<QList<CmComment>>>();
    rx::BehaviorSubject<QList<CmComment>> *subject = m_comments.get();
    const QString path = QStringLiteral("post/") + postId + QStringLiteral("/post_comment");
    try {
        // An id from an answer must name one post, not another path.
        firestore::DocumentClient::checkPath(path);
        if (postId.contains(QLatin1Char('/')))
            throw std::invalid_argument("comments: the post id is not one segment");
    } catch (...) {
        // A bad id is reported through the returned stream instead of being thrown at the caller,
        // and no listener is started.
        subject->addError(std::current_exception());
        return subject->stream();
    }
    m_listening = m_documents()
                      .listenQuery(firestore::Query::collection(path))
                      .listen(
                          [subject](const QList<firestore::DocumentSnapshot> &snapshots) {
                              QList<std::pair<QString, Json>> documents;
                              for (const auto &snapshot : snapshots)
                                  if (snapshot.exists)
                                      documents.append({snapshot.id(), snapshot.data});
                              // Keeps an exception from one unreadable document inside the
                              // callback; the whole delivery then becomes an error, not a partial
                              // list.
                              try {
                                  subject->add(readComments(documents));
                              } catch (...) {
                                  subject->addError(std::current_exception());
                              }
                          },
                          [subject](std::exception_ptr error) { subject->addError(error); });
    return subject->stream();
}

void setCommunityDocumentClient(std::function<firestore::DocumentClient &()> provider)
{
    documentClientProvider() = std::move(provider);
}

firestore::DocumentClient &communityDocumentClient()
{
    // Where the assert is compiled out, calling an empty provider throws std::bad_function_call.
    Q_ASSERT(documentClientProvider());
    return documentClientProvider()();
}

} // namespace tovra::community
