#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace tovra::deposit_withdraw {

/// One bank account of the user that withdrawals are paid to.
struct AccountBackend
{
    qint64 id = 0;
    QString bankName;
    QString bankLongName;
    /// A path in the hosted file storage.
    QString bankLogo;
    QString name;
    QString number;
    bool priority = false;

    /// "****" and the last four characters of the number.
    [[nodiscard]] QString hideAccountNumber() const;

    /// Absent or null keys take their defaults; a value of another type throws
    /// `json::JsonFormatError`.
    [[nodiscard]] static AccountBackend fromMap(const nlohmann::ordered_json &map);
};

/// One bank the backend supports.
struct BankBackend
{
    qint64 id = 0;
    QString name;
    QString longName;
    QString logo;
    /// Linked and recommended.
    bool priority = false;

    [[nodiscard]] static BankBackend fromMap(const nlohmann::ordered_json &map);
};

struct CreateUserAccountDto
{
    qint64 bankId = 0;
    QString name;
    QString number;
};

} // namespace tovra::deposit_withdraw
