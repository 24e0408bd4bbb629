/*
 * Hands both calls straight to the repository held by the base class; the answers to save are
 * moved along.
 */
#include "features/ekyc/question/domain/ekyc_answer_use_cases.h"

namespace tovra::ekyc {

QCoro::Task<QList<EkycAnswer>> EkycCreateListEkycAnswerUseCase::call(QList<EkycAnswer> answers)
{
    return repository().creatListEkycAnswer(std::move(answers));
}

QCoro::Task<QList<EkycAnswer>> EkycGetListEkycAnswerIdentifyUseCase::call()
{
    return repository().getListEkycAnswerIdentify();
}

} // namespace tovra::ekyc
