#pragma once

#include "core/enum_from_string.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>

namespace tovra::deposit_withdraw {

enum class DividendType : quint8 { CashDividend, StockDividend, StockReward, PurchaseRight };
enum class DividendStatus : quint8 { Created, Pending, Completed };

/// "Cổ tức tiền mặt", "Cổ tức cổ phiếu", "Cổ phiếu thưởng", "Phát hành thêm".
[[nodiscard]] QString dividendTypeName(DividendType type);

/// How a status reads and is coloured.
enum class DividendTone : quint8 { expired, waiting, done };

/// One corporate action on a stock the user holds.
struct Dividend
{
    QString id;
    QString userId;
    DividendType dividendType = DividendType::CashDividend;
    QString description;
    QString stockSymbol;
    double ratio = 0;
    qint64 parValue = 0;
    std::optional<double> tax;
    double sharesHeld = 0;
    double dividendShares = 0;
    std::optional<double> finalShares;
    qint64 netValue = 0;
    std::optional<qint64> price;
    DividendStatus status = DividendStatus::Created;
    std::optional<QDateTime> declarationDate;
    std::optional<QDateTime> exDividendDate;
    std::optional<QDateTime> dateOfRecord;
    std::optional<QDateTime> paymentDate;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<QDateTime> reservedFrom;
    std::optional<QDateTime> reservedTo;

    /// Cash after tax, or the shares received or registered.
    [[nodiscard]] QString finalAmount() const;
    /// The cash per share ("1.400đ/cổ phiếu") or "1:" and the ratio.
    [[nodiscard]] QString ratioMsg() const;
    [[nodiscard]] Dividend copyWith(std::optional<double> finalShares) const;

    /// The translation key of the status; `vnNow` is the corrected Vietnam clock.
    [[nodiscard]] QString statusValue(const QDateTime &vnNow) const;
    [[nodiscard]] DividendTone statusTone(const QDateTime &vnNow) const;
    /// A rights issue not yet registered whose window holds `deviceNow` (the device clock).
    [[nodiscard]] bool isAllowToRegisterShares(const QDateTime &deviceNow) const;

    /// Throws `json::JsonFormatError` for a mistyped key and `std::invalid_argument` for a type
    /// or status name that is not known.
    [[nodiscard]] static Dividend fromMap(const nlohmann::ordered_json &map);
};

struct PurchaseRightDto
{
    QString id;
    double shares = 0;
    /// The user's confirmation: the same across every retry.
    QString requestId;
};

} // namespace tovra::deposit_withdraw

namespace tovra {
template<> struct EnumNames<deposit_withdraw::DividendType>
{
    using T = deposit_withdraw::DividendType;
    static constexpr std::array kNames{
        std::pair{T::CashDividend, std::string_view("CashDividend")},
        std::pair{T::StockDividend, std::string_view("StockDividend")},
        std::pair{T::StockReward, std::string_view("StockReward")},
        std::pair{T::PurchaseRight, std::string_view("PurchaseRight")},
    };
};
template<> struct EnumNames<deposit_withdraw::DividendStatus>
{
    using S = deposit_withdraw::DividendStatus;
    static constexpr std::array kNames{
        std::pair{S::Created, std::string_view("Created")},
        std::pair{S::Pending, std::string_view("Pending")},
        std::pair{S::Completed, std::string_view("Completed")},
    };
};
} // namespace tovra

Q_DECLARE_METATYPE(tovra::deposit_withdraw::Dividend)
