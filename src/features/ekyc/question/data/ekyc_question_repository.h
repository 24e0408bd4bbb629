/*
 * Separates callers that need the question list from the document store behind it: they hold the
 * abstract interface, and the implementation passes the call on.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/ekyc/question/data/ekyc_question.h"

#include <QCoroTask>
#include <QList>

namespace tovra::ekyc {

class EkycFirestoreDataSource;

class EkycQuestionRepository
{
public:
    virtual ~EkycQuestionRepository() = default;
    [[nodiscard]] virtual QCoro::Task<QList<IdentifyQuestion>> getAllIdentifyQuestion() = 0;
};

PerRequest registryKind(const EkycQuestionRepository *);

class EkycQuestionRepositoryImpl final : public EkycQuestionRepository
{
public:
    explicit EkycQuestionRepositoryImpl(EkycFirestoreDataSource &dataSource);
    [[nodiscard]] QCoro::Task<QList<IdentifyQuestion>> getAllIdentifyQuestion() override;

private:
    // Held by reference, so the data source must outlive this repository.
    EkycFirestoreDataSource &m_dataSource;
};

} // namespace tovra::ekyc
