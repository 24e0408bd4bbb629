/*
 * Parses a referred friend from JSON and derives the referral deadline and the texts for the
 * current and next step. Parsing is strict about types and the registration time, so the date
 * arithmetic can rely on a valid `createdAt`. The time is passed in as `now`, and nothing here
 * reads the clock.
 */
#include "features/ekyc/data/invitation.h"

#include "core/i18n.h"
#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::ekyc {

namespace {

constexpr qint64 kDayMs = 24LL * 3600 * 1000;
constexpr qint64 kReferralDays = 90;

} // namespace

Invitation Invitation::from(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("invitation is not a map");
    Invitation invitation;
    invitation.name = json::optionalString(map, "name").value_or(QString());
    invitation.userId = json::optionalString(map, "user_id").value_or(QString());
    if (const auto *steps = json::optionalArray(map, "user_steps")) {
        for (const auto &step : *steps) {
            // One step of another type rejects the whole invitation instead of being skipped.
            if (!step.is_string())
                throw json::JsonFormatError("invitation step is not a text");
            invitation.userSteps.append(QString::fromStdString(step.get<std::string>()));
        }
    }
    const QString created = json::requireString(map, "created_at");
    invitation.createdAt = QDateTime::fromString(created, Qt::ISODateWithMs);
    if (!invitation.createdAt.isValid())
        throw json::JsonFormatError("invitation created_at is not ISO-8601");
    return invitation;
}

bool Invitation::isCompleted() const
{
    return userSteps.contains(QLatin1String("completed"));
}

qint64 Invitation::remainDate(const QDateTime &now) const
{
    // Integer division drops the started day: after 89.5 days it counts 89, so 1 remains, and at
    // exactly 90 days 0 remains.
    return kReferralDays - createdAt.msecsTo(now) / kDayMs;
}

bool Invitation::isExpirationSoon(const QDateTime &now) const
{
    // True from the 83rd full day on (90 - 83 = 7), and it stays true once the count is negative,
    // unless the friend has completed.
    return !isCompleted() && remainDate(now) <= 7;
}

// Depends on the number of steps as well as their names: "verified" with "deposited" reads as
// deposited, while three steps match no case and give "--".
QString Invitation::getCurrentStep() const
{
    if (userSteps.size() == 1 && userSteps.first() == QLatin1String("new"))
        return i18n(QStringLiteral("referral_step_registered"));
    if (userSteps.size() == 1 && userSteps.first() == QLatin1String("verified"))
        return i18n(QStringLiteral("referral_step_verified"));
    if (userSteps.size() == 2 && userSteps.contains(QLatin1String("deposited")))
        return i18n(QStringLiteral("referral_step_deposited"));
    if (userSteps.size() == 2 && userSteps.contains(QLatin1String("traded")))
        return i18n(QStringLiteral("referral_step_traded"));
    return QStringLiteral("--");
}

QString Invitation::getNextStep() const
{
    if (userSteps.size() == 1 && userSteps.first() == QLatin1String("new"))
        return i18n(QStringLiteral("referral_next_verify"));
    if (userSteps.size() == 1 && userSteps.first() == QLatin1String("verified"))
        return i18n(QStringLiteral("referral_next_deposit"));
    if (userSteps.size() == 2 && userSteps.contains(QLatin1String("deposited")))
        return i18n(QStringLiteral("referral_next_trade"));
    // Trading came before depositing here, so the deposit is what remains.
    if (userSteps.size() == 2 && userSteps.contains(QLatin1String("traded")))
        return i18n(QStringLiteral("referral_next_deposit"));
    return QStringLiteral("--");
}

} // namespace tovra::ekyc
