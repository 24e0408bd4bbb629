#pragma once

#include "platform/firestore/firestore_value.h"
#include "platform/firestore/timestamp.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

namespace tovra::firestore {

/// One document as read: its path below the database's documents ("users/u1"), its data as
/// plain JSON (see firestore_value.h for the markers), or none when it does not exist.
struct DocumentSnapshot
{
    QString path;
    bool exists = false;
    Json data = Json::object();
    std::optional<Timestamp> createTime;
    std::optional<Timestamp> updateTime;

    [[nodiscard]] QString id() const { return path.section(QLatin1Char('/'), -1); }
    bool operator==(const DocumentSnapshot &) const = default;
};

/// A failure answered by the document database or storage; `code` is the service's status in
/// kebab case ("not-found", "permission-denied", "unauthenticated", "already-exists", …).
class DocumentException : public std::exception
{
public:
    DocumentException(QString code, QString message, int httpStatus = 0)
        : m_code(std::move(code))
        , m_message(std::move(message))
        , m_httpStatus(httpStatus)
        , m_what((m_code + QStringLiteral(": ") + m_message).toUtf8())
    {}
    [[nodiscard]] const QString &code() const { return m_code; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] int httpStatus() const { return m_httpStatus; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

    /// Reads {"error":{"code","message","status"}}.
    [[nodiscard]] static DocumentException fromAnswer(int httpStatus, const QByteArray &body);

private:
    QString m_code;
    QString m_message;
    int m_httpStatus;
    QByteArray m_what;
};

enum class FilterOp {
    equal,
    notEqual,
    lessThan,
    lessThanOrEqual,
    greaterThan,
    greaterThanOrEqual,
    arrayContains,
    arrayContainsAny,
    in,
    notIn,
    isNull,
    isNotNull,
};

/// A structured query over one collection (or every collection of that id below the parent).
class Query
{
public:
    /// `parentPath` is the document the collection hangs under ("" for the root),
    /// `collectionId` the collection's own id.
    Query(QString parentPath, QString collectionId, bool allDescendants = false);
    /// The query over the collection at `collectionPath` ("users/u1/notification").
    [[nodiscard]] static Query collection(const QString &collectionPath);

    Query &where(const QString &fieldPath, FilterOp op, Json value = nullptr);
    Query &orderBy(const QString &fieldPath, bool descending = false);
    Query &limit(int count);
    Query &offset(int count);

    [[nodiscard]] const QString &parentPath() const { return m_parentPath; }
    [[nodiscard]] Json structuredQuery() const;
    /// Orders snapshots as the query does (by its order fields, then by name).
    [[nodiscard]] bool lessThan(const DocumentSnapshot &a, const DocumentSnapshot &b) const;

private:
    struct Filter
    {
        QString field;
        FilterOp op;
        Json value;
    };
    struct Order
    {
        QString field;
        bool descending;
    };
    QString m_parentPath;
    QString m_collectionId;
    bool m_allDescendants;
    QList<Filter> m_filters;
    QList<Order> m_orders;
    std::optional<int> m_limit;
    std::optional<int> m_offset;
};

/// Writes that are applied together or not at all.
class WriteBatch
{
public:
    /// Creates or replaces the document (with `merge`, only the given top-level fields change).
    WriteBatch &set(const QString &path, const Json &data, bool merge = false);
    /// Changes the given fields (keys may be dotted paths) of a document that must exist.
    WriteBatch &update(const QString &path, const Json &data);
    /// Creates a document that must not exist yet.
    WriteBatch &create(const QString &path, const Json &data);
    WriteBatch &remove(const QString &path);

    [[nodiscard]] bool isEmpty() const { return m_writes.empty(); }
    /// The "writes" of a commit, with names under `documentsRoot`
    /// ("projects/p/databases/d/documents").
    [[nodiscard]] Json writes(const QString &documentsRoot) const;

private:
    struct Write
    {
        enum Kind { set, merge, update, create, remove } kind;
        QString path;
        Json data;
    };
    std::vector<Write> m_writes;
};

} // namespace tovra::firestore
