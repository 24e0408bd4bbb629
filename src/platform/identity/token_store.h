#pragma once

#include "platform/identity/identity_user.h"

#include <QCoroTask>

#include <optional>

namespace tovra {

/// Where the identity client keeps its token record between runs; the current record is held
/// in memory.
class TokenStore
{
public:
    virtual ~TokenStore() = default;

    [[nodiscard]] virtual std::optional<TokenRecord> read() const = 0;
    /// Nothing happens for an absent record.
    [[nodiscard]] virtual QCoro::Task<> write(std::optional<TokenRecord> token) = 0;
    [[nodiscard]] virtual QCoro::Task<> remove() = 0;
};

} // namespace tovra
