#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace tovra::saving_product {

/// One savings plan as the plans list gives it, and the plan values every savings screen reads
/// (process-wide; the last successful plans load wrote them).
struct SavingRateConfig
{
    QString id;
    QString code;
    /// Yearly rates as fractions in text form ("0.06" for 6 %).
    QString interestRate;
    QString penaltyRate;
    qint64 minDeposit = 0;
    qint64 maxDeposit = 0;

    /// Throws json::JsonFormatError unless "id", "interest_rate", "penalty_rate" and
    /// "description" are texts and the deposits integers.
    [[nodiscard]] static SavingRateConfig fromJson(const nlohmann::ordered_json &map);
    /// The yearly rates in percent; a text that does not parse counts as 0.
    [[nodiscard]] double interestRateInt() const;
    [[nodiscard]] double withdrawRateInt() const;

    /// The plans' yearly rates in percent with their decimals, so that an estimate and the
    /// contract it becomes agree (6.5 % stays 6.5).
    static double flexiInterestRate;
    static double fixedInterestRate;
    static double fixedWithdrawRate;
    static QString fixedPlanId;
    static qint64 fixedMinDeposit;
    static qint64 fixedMaxDeposit;
    /// Sent as "code" with the fixed-term transaction pages; never written at run time.
    static const QString fixedPlanCode;

    /// A yearly rate in percent as the screens show it: "6,5", and "6" for a whole one.
    [[nodiscard]] static QString percentText(double percent);
};

} // namespace tovra::saving_product
