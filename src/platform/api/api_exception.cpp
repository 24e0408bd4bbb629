/*
 * Copies the error's JSON once into shared, read-only storage, so copies of the exception share
 * it.
 */
#include "platform/api/api_exception.h"

#include <nlohmann/json.hpp>

namespace tovra {

DataApiException::DataApiException(QString message, int statusCode,
                                   const nlohmann::ordered_json &data)
    : ApiException(std::move(message), statusCode)
    , m_data(std::make_shared<const nlohmann::ordered_json>(data))
{}

} // namespace tovra
