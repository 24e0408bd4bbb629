#pragma once

#include "core/enum_from_string.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>

namespace tovra::deposit_withdraw {

enum class WithdrawStatus : quint8 { pending, processing, cancel, success, failed };

[[nodiscard]] QString withdrawStatusText(WithdrawStatus status);

/// One withdrawal order.
struct WithdrawDetail
{
    qint64 id = 0;
    qint64 accountId = 0;
    QString accountName;
    QString accountNumber;
    QString bankName;
    QString txCode;
    std::optional<QDateTime> txTime;
    qint64 amount = 0;
    qint64 fee = 0;
    qint64 total = 0;
    WithdrawStatus status = WithdrawStatus::pending;
    QString statusLog;
    QString userId;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    /// "******" and the last four characters of the number (the account list masks with four).
    [[nodiscard]] QString hideAccountNumber() const;
    [[nodiscard]] WithdrawDetail copyWith(std::optional<WithdrawStatus> status) const;

    /// Throws `json::JsonFormatError` without a text "status", "created_at" or "updated_at", or
    /// for a mistyped key; an unknown status reads as processing.
    [[nodiscard]] static WithdrawDetail fromJson(const nlohmann::ordered_json &map);
};

struct WithdrawalOrdersResponse
{
    qint64 total = 0;
    QList<WithdrawDetail> items;

    [[nodiscard]] static WithdrawalOrdersResponse fromJson(const nlohmann::ordered_json &map);
};

struct GetWithdrawalOrdersDto
{
    int page = 1;
    std::optional<WithdrawStatus> status;
    QDateTime from;
    QDateTime to;
};

struct CreateWithdrawRequestDto
{
    qint64 accountId = 0;
    qint64 amount = 0;
    /// The e-mail code's token; it replaces the ID token of the request.
    QString token;
    /// The user's confirmation: the same across every retry, a new code included.
    QString requestId;
};

} // namespace tovra::deposit_withdraw

namespace tovra {
template<> struct EnumNames<deposit_withdraw::WithdrawStatus>
{
    using S = deposit_withdraw::WithdrawStatus;
    static constexpr std::array kNames{
        std::pair{S::pending, std::string_view("pending")},
        std::pair{S::processing, std::string_view("processing")},
        std::pair{S::cancel, std::string_view("cancel")},
        std::pair{S::success, std::string_view("success")},
        std::pair{S::failed, std::string_view("failed")},
    };
};
} // namespace tovra
Q_DECLARE_METATYPE(tovra::deposit_withdraw::WithdrawDetail)
