#pragma once

#include "core/registry/per_request.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/question/data/ekyc_answer.h"

#include <QCoroTask>
#include <QList>

namespace tovra::ekyc {

/// Saves the signed-in user's answers in one batch; the records come back with their ids.
class EkycCreateListEkycAnswerUseCase : public EkycRepositoryUseCase
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    [[nodiscard]] virtual QCoro::Task<QList<EkycAnswer>> call(QList<EkycAnswer> answers);
};

PerRequest registryKind(const EkycCreateListEkycAnswerUseCase *);

/// The signed-in user's stored answers of the identity questionnaire.
class EkycGetListEkycAnswerIdentifyUseCase : public EkycRepositoryUseCase
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    [[nodiscard]] virtual QCoro::Task<QList<EkycAnswer>> call();
};

PerRequest registryKind(const EkycGetListEkycAnswerIdentifyUseCase *);

} // namespace tovra::ekyc
