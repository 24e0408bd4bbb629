/*
 * Packs JSON claims into JWT-shaped tokens and checks which expiry SubscriptionService reads from
 * them. Each token goes straight into a static call, so neither a session nor a server takes part.
 * The cases run from a valid claim through an absent one to malformed input.
 */
#include "features/premium/data/subscription_service.h"

#include "core/json/json_reader.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tovra::premium {
namespace {

// The three parts are joined by dots, the first two as unpadded base64url as in a JWT; the third
// is the fixed text "sig", not a computed signature.
QString tokenWith(const nlohmann::ordered_json &claims)
{
    const auto part = [](const QByteArray &bytes) {
        return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    return QString::fromLatin1(part(R"({"alg":"HS256"})") + '.' +
                               part(QByteArray::fromStdString(claims.dump())) + ".sig");
}

TEST(SubscriptionService, TheExpiryIsTheExtendTimeClaimInLocalTime)
{
    const std::optional<QDateTime> expiry = SubscriptionService::expiredDateTimeFromToken(
        tokenWith({{"user_id", "u"}, {"extend_time", "2027-01-16T03:00:00.000Z"}}));
    ASSERT_TRUE(expiry.has_value());
    EXPECT_EQ(expiry->toMSecsSinceEpoch(),
              QDateTime::fromString(QStringLiteral("2027-01-16T03:00:00Z"), Qt::ISODate)
                  .toMSecsSinceEpoch());
    EXPECT_EQ(expiry->timeSpec(), Qt::LocalTime);
}

TEST(SubscriptionService, NoClaimIsNoExpiry)
{
    EXPECT_FALSE(
        SubscriptionService::expiredDateTimeFromToken(tokenWith({{"recurring_billing", true}})));
}

TEST(SubscriptionService, AClaimThatIsNoDateTimeTextFails)
{
    EXPECT_THROW(
        (void)SubscriptionService::expiredDateTimeFromToken(tokenWith({{"extend_time", 0}})),
        json::JsonFormatError);
    EXPECT_THROW(
        (void)SubscriptionService::expiredDateTimeFromToken(tokenWith({{"extend_time", "soon"}})),
        std::invalid_argument);
    // Here the middle part "b" holds no JSON claims at all, and just the base exception type is
    // pinned.
    EXPECT_THROW((void)SubscriptionService::expiredDateTimeFromToken(QStringLiteral("a.b")),
                 std::exception);
}

} // namespace
} // namespace tovra::premium
