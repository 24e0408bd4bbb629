#pragma once

#include <QString>
#include <QUuid>

namespace tovra {

/// The header that carries a request id: a server that has seen the id from the same user
/// answers with its first answer and does nothing again.
inline constexpr char kIdempotencyKeyHeader[] = "Idempotency-Key";

/// A new id for one user action that moves money, made when the user confirms and kept across
/// every retry of that action.
[[nodiscard]] inline QString newRequestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace tovra
