#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tovra::totp {

/// The e-mail one-time-password entry that enrolment needs.
class EmailOtpRequester
{
public:
    virtual ~EmailOtpRequester() = default;

    /// The first call requests a code for `email` with `action` and waits for six typed digits;
    /// later calls show `error` (when given), clear the field and wait for the next code.
    /// None when the user leaves.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>>
    enteredCode(QString email, QString action, std::optional<QString> error) = 0;
};

} // namespace tovra::totp
