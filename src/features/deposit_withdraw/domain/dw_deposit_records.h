#pragma once

#include "core/enum_from_string.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>

namespace tovra::deposit_withdraw {

/// One receiving account of a gateway order, opened for that order only.
struct Bank9Pay
{
    QString id;
    QString name;
    QString code;
    QString imageUrl;
    QString accountNo;
    QString accountName;

    bool operator==(const Bank9Pay &) const = default;

    [[nodiscard]] static Bank9Pay fromMap(const nlohmann::ordered_json &map);
};

/// A deposit order as the gateway created it: what to transfer, with which content, where.
struct Deposit9Pay
{
    qint64 requestAmount = 0;
    QString transferCode;
    QList<Bank9Pay> banks;

    /// Throws `json::JsonFormatError` for a mistyped key and without a parsable "trans_time".
    [[nodiscard]] static Deposit9Pay fromJson(const nlohmann::ordered_json &map);
};

enum class DepositStatus : quint8 { pending, processing, success, cancel, failed };

/// "Chờ xác nhận", "Đang xử lý", …
[[nodiscard]] QString depositStatusText(DepositStatus status);

/// One deposit order as the backend keeps it.
struct DepositDetail
{
    qint64 id = 0;
    qint64 accountId = 0;
    QString accountName;
    QString accountNumber;
    QString bankName;
    QString bankLongName;
    QString bankLogoStoragePath;
    QString txCode;
    std::optional<QDateTime> txTime;
    qint64 amount = 0;
    qint64 fee = 0;
    qint64 total = 0;
    DepositStatus status = DepositStatus::pending;
    QString statusLog;
    QString userId;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    /// Waiting for the transfer and never touched by the backend's checks.
    [[nodiscard]] bool isOpenForCancelling() const
    {
        return statusLog.isEmpty() && status == DepositStatus::pending;
    }
    [[nodiscard]] DepositDetail
    copyWith(std::optional<DepositStatus> status = std::nullopt,
             std::optional<QString> bankLongName = std::nullopt,
             std::optional<QString> bankLogoStoragePath = std::nullopt) const;

    /// Throws `json::JsonFormatError` without a text "status" or for a mistyped key; an unknown
    /// status name reads as pending.
    [[nodiscard]] static DepositDetail fromJson(const nlohmann::ordered_json &map);
};

/// One page of the deposit history; one unreadable item fails the page.
struct DepositOrdersResponse
{
    qint64 total = 0;
    QList<DepositDetail> items;

    [[nodiscard]] static DepositOrdersResponse fromJson(const nlohmann::ordered_json &map);
};

struct GetDepositOrdersDto
{
    int page = 1;
    std::optional<DepositStatus> status;
    QDateTime from;
    QDateTime to;
};

} // namespace tovra::deposit_withdraw

namespace tovra {
template<> struct EnumNames<deposit_withdraw::DepositStatus>
{
    using S = deposit_withdraw::DepositStatus;
    static constexpr std::array kNames{
        std::pair{S::pending, std::string_view("pending")},
        std::pair{S::processing, std::string_view("processing")},
        std::pair{S::success, std::string_view("success")},
        std::pair{S::cancel, std::string_view("cancel")},
        std::pair{S::failed, std::string_view("failed")},
    };
};
} // namespace tovra

Q_DECLARE_METATYPE(tovra::deposit_withdraw::DepositDetail)
