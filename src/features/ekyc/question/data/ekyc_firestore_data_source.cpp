/*
 * Reads questions, answers and companies from the document database and saves answers. Reads run a
 * query or a get and turn each snapshot into a record, so one malformed document fails the whole
 * list. A save is first built by buildEkycAnswerBatch(), which touches no client, and then
 * committed in one go.
 */
#include "features/ekyc/question/data/ekyc_firestore_data_source.h"

#include "core/clock.h"
#include "core/json/json_reader.h"
#include "platform/firestore/document_client.h"
#include "platform/firestore/document_types.h"
#include "platform/firestore/firestore_value.h"
#include "platform/firestore/timestamp.h"

#include <nlohmann/json.hpp>

namespace tovra::ekyc {

CompanySimple CompanySimple::fromSnapshot(const firestore::DocumentSnapshot &document)
{
    // Checked before the data is read; otherwise a missing company could pass for one that has
    // only the document id as its symbol.
    if (!document.exists)
        throw firestore::DocumentException(QStringLiteral("not-found"),
                                           QStringLiteral("No document at ") + document.path, 404);
    CompanySimple company;
    company.symbol = json::optionalString(document.data, "symbol").value_or(document.id());
    company.companyName = json::optionalString(document.data, "company_name").value_or(QString());
    return company;
}

// The id source and the time are parameters, so the result depends on the arguments alone, and all
// answers of one save share the same "updated_at".
EkycAnswerBatch buildEkycAnswerBatch(const QList<EkycAnswer> &answers, const QString &userId,
                                     const QDateTime &now, const std::function<QString()> &newId)
{
    EkycAnswerBatch result;
    result.batch = std::make_unique<firestore::WriteBatch>();
    for (const EkycAnswer &answer : answers) {
        // An existing id addresses its document again, so saving an edited answer replaces it and
        // adds no second one.
        const QString id = answer.id.isEmpty() ? newId() : answer.id;
        json::Json map = answer.toMap();
        // Set after toMap(), which wrote the record's own id, empty for a new answer.
        map["id"] = id.toStdString();
        map["user_id"] = userId.toStdString();
        map["updated_at"] = firestore::timestampJson(Timestamp::fromDateTime(now));
        // Read back from the map that is stored, so the caller gets the new id and the same values
        // as a later read. The record has no field for "user_id" or "updated_at", so those two
        // drop out.
        result.written.append(EkycAnswer::fromMap(map));
        // For id "a1" the path is "ekyc_answers/a1".
        result.batch->set(
            QLatin1String(EkycFirestoreDataSourceImpl::kAnswers) + QLatin1Char('/') + id, map);
    }
    return result;
}

EkycFirestoreDataSourceImpl::EkycFirestoreDataSourceImpl(firestore::DocumentClient &client)
    : m_client(client)
{}

QCoro::Task<QList<IdentifyQuestion>> EkycFirestoreDataSourceImpl::getAllIdentifyQuestion()
{
    firestore::Query query = firestore::Query::collection(QLatin1String(kQuestions));
    query.where(QStringLiteral("type"), firestore::FilterOp::equal, "identify");
    const QList<firestore::DocumentSnapshot> documents = co_await m_client.runQuery(query);
    QList<IdentifyQuestion> questions;
    for (const auto &document : documents)
        questions.append(IdentifyQuestion::fromSnapshot(document));
    co_return questions;
}

QCoro::Task<QList<EkycAnswer>>
EkycFirestoreDataSourceImpl::getListEkycAnswerIdentify(QString userId)
{
    firestore::Query query = firestore::Query::collection(QLatin1String(kAnswers));
    // Both filters must match, so answers to other question types are left out even if the same
    // user gave them.
    query.where(QStringLiteral("user_id"), firestore::FilterOp::equal, userId.toStdString())
        .where(QStringLiteral("question_type"), firestore::FilterOp::equal, "identify");
    const QList<firestore::DocumentSnapshot> documents = co_await m_client.runQuery(query);
    QList<EkycAnswer> answers;
    for (const auto &document : documents)
        answers.append(EkycAnswer::fromSnapshot(document));
    co_return answers;
}

// The arguments are taken by value because a coroutine keeps its own copies across a suspension,
// while references could dangle.
QCoro::Task<QList<EkycAnswer>>
EkycFirestoreDataSourceImpl::creatListEkycAnswer(QList<EkycAnswer> answers, QString userId)
{
    EkycAnswerBatch save = buildEkycAnswerBatch(
        answers, userId, clock().now(), [] { return firestore::DocumentClient::newDocumentId(); });
    // Only the batch is moved away; `written` is a separate member and stays intact. If the commit
    // throws, no records are returned.
    co_await m_client.commit(std::move(*save.batch));
    co_return save.written;
}

QCoro::Task<CompanySimple> EkycFirestoreDataSourceImpl::getCompany(QString symbol)
{
    // The symbol comes from the backend; it must name one document of the collection.
    if (symbol.isEmpty() || symbol.contains(QLatin1Char('/')))
        throw std::invalid_argument("not a company symbol: " + symbol.toStdString());
    const QString path = QLatin1String(kCompanies) + QLatin1Char('/') + symbol;
    const firestore::DocumentSnapshot document = co_await m_client.get(path);
    co_return CompanySimple::fromSnapshot(document);
}

} // namespace tovra::ekyc
