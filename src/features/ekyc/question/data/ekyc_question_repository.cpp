/*
 * Forwards the request for the question list to the document data source and returns its task
 * unchanged, without caching or error handling.
 */
#include "features/ekyc/question/data/ekyc_question_repository.h"

#include "features/ekyc/question/data/ekyc_firestore_data_source.h"

namespace tovra::ekyc {

EkycQuestionRepositoryImpl::EkycQuestionRepositoryImpl(EkycFirestoreDataSource &dataSource)
    : m_dataSource(dataSource)
{}

QCoro::Task<QList<IdentifyQuestion>> EkycQuestionRepositoryImpl::getAllIdentifyQuestion()
{
    return m_dataSource.getAllIdentifyQuestion();
}

} // namespace tovra::ekyc
