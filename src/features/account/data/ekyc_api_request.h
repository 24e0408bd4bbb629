#pragma once

#include "platform/api/api_input.h"

#include <QCoroTask>

#include <nlohmann/json_fwd.hpp>

#include <functional>

namespace tovra::account {

/// Sends one backend request and completes with the answer's "data"; the identity clients take
/// it so tests can answer in place of the backend.
using EkycApiRequest = std::function<QCoro::Task<nlohmann::ordered_json>(APIInput)>;

/// Through `ApiManagerV2::shared()`.
[[nodiscard]] EkycApiRequest sharedEkycApiRequest();

} // namespace tovra::account
