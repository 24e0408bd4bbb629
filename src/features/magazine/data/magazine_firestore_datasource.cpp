/*
 * Reads the course's content, and reads and writes the signed-in user's progress and cancel
 * reason, in Firestore. The content lies in two top-level collections, the user's data below
 * "users/" and the id; that path is built anew on each call through uuid(), so a change of user
 * counts from the next call on. Paths are built and checked before the client is called, and the
 * answers become model objects through fromMap. The news queries of the same class are defined in
 * magazine_news_repository_impl.cpp.
 */
#include "features/magazine/data/magazine_firestore_datasource.h"

#include "platform/firestore/document_client.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tovra::magazine {

namespace {

// The names cross over: "education_chapters" holds the parts, "education_sections" the
// chapters' content.
const QString kEducationChapters = QStringLiteral("education_chapters");
const QString kEducationSections = QStringLiteral("education_sections");

// Shared by the single read and the stream, so both convert alike. A throw from fromMap gives up
// the whole list instead of dropping one record.
QList<UserEducationChapter> progressOf(const QList<firestore::DocumentSnapshot> &documents)
{
    QList<UserEducationChapter> records;
    records.reserve(documents.size());
    for (const auto &document : documents)
        records.append(UserEducationChapter::fromMap(document.data));
    return records;
}

} // namespace

QString MagazineFirestoreDataSourceImpl::uuid() const
{
    // An unset m_uuid, the constructor's default, counts as signed out; calling an empty
    // std::function would throw std::bad_function_call instead.
    const std::optional<QString> id = m_uuid ? m_uuid() : std::nullopt;
    // An empty id is refused as well, since it would give "users//user_education_sections", a path
    // with no user in it.
    if (!id || id->isEmpty())
        throw std::runtime_error("magazine: nobody is signed in");
    return *id;
}

QString MagazineFirestoreDataSourceImpl::userEducationSections() const
{
    return QStringLiteral("users/") + uuid() + QStringLiteral("/user_education_sections");
}

QString MagazineFirestoreDataSourceImpl::documentIn(const QString &collection, const QString &id)
{
    // A slash would add path segments: the id "a/b" would give "education_sections/a/b", which in
    // Firestore names a collection, not a document.
    if (id.contains(QLatin1Char('/')))
        throw std::invalid_argument("magazine: a document id holds a slash");
    const QString path = collection + QLatin1Char('/') + id;
    firestore::DocumentClient::checkPath(path);
    return path;
}

QCoro::Task<QList<EducationSection>> MagazineFirestoreDataSourceImpl::getListEducationChapters()
{
    firestore::Query query = firestore::Query::collection(kEducationChapters);
    query.orderBy(QStringLiteral("chapter_index"));
    const QList<firestore::DocumentSnapshot> documents =
        co_await m_client.runQuery(std::move(query));
    QList<EducationSection> parts;
    parts.reserve(documents.size());
    for (const auto &document : documents)
        parts.append(EducationSection::fromMap(document.data));
    co_return parts;
}

rx::Stream<QList<UserEducationChapter>>
MagazineFirestoreDataSourceImpl::getListUserEducationSectionStream()
{
    // The user id is read once, here: the stream stays on that user's collection even if another
    // user signs in later.
    return m_client.listenQuery(firestore::Query::collection(userEducationSections()))
        .map(&progressOf);
}

QCoro::Task<QList<UserEducationChapter>>
MagazineFirestoreDataSourceImpl::getListUserEducationSection()
{
    firestore::Query query = firestore::Query::collection(userEducationSections());
    const QList<firestore::DocumentSnapshot> documents =
        co_await m_client.runQuery(std::move(query));
    co_return progressOf(documents);
}

QCoro::Task<EducationChapter> MagazineFirestoreDataSourceImpl::getEducationSectionDetail(QString id)
{
    QString path = documentIn(kEducationSections, id);
    const firestore::DocumentSnapshot document = co_await m_client.get(std::move(path));
    co_return EducationChapter::fromMap(document.data);
}

QCoro::Task<UserEducationChapter>
MagazineFirestoreDataSourceImpl::getUserEducationSection(QString id)
{
    QString path = documentIn(userEducationSections(), id);
    const firestore::DocumentSnapshot document = co_await m_client.get(std::move(path));
    // An existing document without fields is treated like an absent one, before fromMap sees it.
    // The default record carries the id asked for, so it still tells which chapter it belongs to.
    if (!document.exists || document.data.empty())
        co_return UserEducationChapter{id, 0, false};
    co_return UserEducationChapter::fromMap(document.data);
}

QCoro::Task<> MagazineFirestoreDataSourceImpl::setUserEducationSection(qint64 page, QString id,
                                                                       bool done)
{
    // The id goes into the record as well as the path, because progressOf builds records from the
    // fields alone, without the document's name.
    const UserEducationChapter record{id, page, done};
    QString path = documentIn(userEducationSections(), id);
    firestore::Json fields = record.toMap();
    co_await m_client.set(std::move(path), std::move(fields));
}

QCoro::Task<QString> MagazineFirestoreDataSourceImpl::getEduCancelReason()
{
    QString path = QStringLiteral("users/") + uuid();
    const firestore::DocumentSnapshot document = co_await m_client.get(std::move(path));
    // On a JSON value that is no object find gives end(), so the lookup may come before the test
    // of exists. A null field reads as the empty text; any other type than text is an error.
    const auto field = document.data.find("edu_cancel_reason");
    if (!document.exists || field == document.data.end() || field->is_null())
        co_return QString();
    if (!field->is_string())
        throw std::runtime_error("magazine: \"edu_cancel_reason\" is no text");
    co_return QString::fromStdString(field->get<std::string>());
}

QCoro::Task<> MagazineFirestoreDataSourceImpl::updateEduCancelReason(QString reason)
{
    firestore::Json field = firestore::Json::object();
    field["edu_cancel_reason"] = reason.toStdString();
    QString path = QStringLiteral("users/") + uuid();
    // The last argument asks for a merge; without it, as in setUserEducationSection, the write
    // would replace the user's whole document.
    co_await m_client.set(std::move(path), std::move(field), true);
}

} // namespace tovra::magazine
