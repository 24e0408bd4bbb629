#pragma once

#include "features/ekyc/question/data/ekyc_answer.h"
#include "features/ekyc/question/data/ekyc_company_simple.h"
#include "features/ekyc/question/data/ekyc_question.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace tovra::firestore {
class DocumentClient;
class WriteBatch;
} // namespace tovra::firestore

namespace tovra::ekyc {

/// The identity area's document-database access: questions, answers and company documents.
class EkycFirestoreDataSource
{
public:
    virtual ~EkycFirestoreDataSource() = default;

    /// The "identify" questions in the order the database returns them.
    [[nodiscard]] virtual QCoro::Task<QList<IdentifyQuestion>> getAllIdentifyQuestion() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<EkycAnswer>>
    getListEkycAnswerIdentify(QString userId) = 0;
    /// Writes every answer in one batch (all or nothing); the records come back with their ids.
    [[nodiscard]] virtual QCoro::Task<QList<EkycAnswer>>
    creatListEkycAnswer(QList<EkycAnswer> answers, QString userId) = 0;
    [[nodiscard]] virtual QCoro::Task<CompanySimple> getCompany(QString symbol) = 0;
};

/// The writes of one save and the records as written.
struct EkycAnswerBatch
{
    std::unique_ptr<firestore::WriteBatch> batch;
    QList<EkycAnswer> written;
};

/// Builds the save: an answer without id gets a new document (`newId`); every document is
/// replaced whole, with "user_id" and "updated_at" = `now`; "created_at" is the record's.
[[nodiscard]] EkycAnswerBatch buildEkycAnswerBatch(const QList<EkycAnswer> &answers,
                                                   const QString &userId, const QDateTime &now,
                                                   const std::function<QString()> &newId);

class EkycFirestoreDataSourceImpl final : public EkycFirestoreDataSource
{
public:
    static constexpr char kQuestions[] = "questions";
    static constexpr char kAnswers[] = "ekyc_answers";
    static constexpr char kCompanies[] = "companies";

    explicit EkycFirestoreDataSourceImpl(firestore::DocumentClient &client);

    [[nodiscard]] QCoro::Task<QList<IdentifyQuestion>> getAllIdentifyQuestion() override;
    [[nodiscard]] QCoro::Task<QList<EkycAnswer>> getListEkycAnswerIdentify(QString userId) override;
    [[nodiscard]] QCoro::Task<QList<EkycAnswer>> creatListEkycAnswer(QList<EkycAnswer> answers,
                                                                     QString userId) override;
    [[nodiscard]] QCoro::Task<CompanySimple> getCompany(QString symbol) override;

private:
    firestore::DocumentClient &m_client;
};

} // namespace tovra::ekyc
