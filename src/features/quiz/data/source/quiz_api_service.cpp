/*
 * Turns the two quiz requests into calls on the backend client and the JSON replies into quiz
 * models. Each reply's outer shape is checked before it is parsed, and exceptions from the client
 * or the models pass through to the caller.
 */
#include "features/quiz/data/source/quiz_api_service.h"

#include "core/json/json_reader.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"

namespace tovra::quiz {

QuizApiServiceImpl::QuizApiServiceImpl()
    : QuizApiServiceImpl(ApiManagerV2::shared(), Config::baseUrl())
{}

// A base of "x/" gives "x/ekyc/quiz/risk-appetite/", to which each request adds its last part.
QuizApiServiceImpl::QuizApiServiceImpl(ApiManagerV2 &api, QString baseUrl)
    : m_api(api), m_path(std::move(baseUrl) + QStringLiteral("ekyc/quiz/risk-appetite/"))
{}

QCoro::Task<QList<QuizQuestion>> QuizApiServiceImpl::getQuizQuestion()
{
    const APIInput input(m_path + QStringLiteral("questions"), HTTPMethodAPI::get);
    const nlohmann::ordered_json data = co_await m_api.request(input);
    // Without this check a null reply would loop zero times and pass for an empty quiz.
    if (!data.is_array())
        throw json::JsonFormatError("The quiz questions are not a list");
    QList<QuizQuestion> questions;
    for (const auto &item : data)
        questions.append(QuizQuestion::fromJson(item));
    co_return questions;
}

QCoro::Task<QuizResult> QuizApiServiceImpl::postQuizAnswer(QuizEntries answers)
{
    // Made an array explicitly, so that no entries send [] under "data" and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto &entry : answers)
        list.push_back(entry);
    const APIInput input(m_path + QStringLiteral("answers"), HTTPMethodAPI::post,
                         {.body = nlohmann::ordered_json{{"data", std::move(list)}}});
    const nlohmann::ordered_json data = co_await m_api.request(input);
    if (!data.is_object())
        throw json::JsonFormatError("The quiz result is not a map");
    co_return QuizResult::fromMap(data);
}

} // namespace tovra::quiz
