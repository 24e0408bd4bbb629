#pragma once

#include "platform/api/api_input.h"

#include <QCoroTask>
#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace tovra::community {

/// An id as one path segment: ids come from answers and input and must not change the path.
[[nodiscard]] QString backendSegment(const QString &id);

/// Sends one request through the backend client and gives its "data". Addresses, queries and
/// bodies are built by the callers, outside the coroutine frame.
[[nodiscard]] QCoro::Task<nlohmann::ordered_json> backendSend(QString url, HTTPMethodAPI method,
                                                              APIInput::Options options);

} // namespace tovra::community
