#pragma once

#include "platform/api/network_exception.h"

#include <exception>

namespace tovra {

/// Whether a failed money request may have been carried out all the same: its answer did not
/// arrive whole, so only a retry with the same request id is safe.
[[nodiscard]] inline bool mayHaveGoneThrough(const std::exception_ptr &error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException &network) {
        return network.mayHaveGoneThrough();
    } catch (...) {
        return false;
    }
}

} // namespace tovra
