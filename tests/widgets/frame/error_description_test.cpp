/*
 * Checks how an error becomes a text for the user: known identity codes select a translation,
 * backend and plain messages are shown only if they are fit to read, and the rest falls back to a
 * generic text. Errors are wrapped as exception pointers or given as plain strings, the two forms
 * an ErrorValue takes here. Expected texts come from the same translation lookup, so the language
 * must be loaded before they are read, and separate checks make sure that the lookup does not just
 * echo its key.
 */
#include "core/i18n.h"
#include "platform/api/api_exception.h"
#include "platform/api/network_exception.h"
#include "platform/identity/identity_exception.h"
#include "widgets/dialogs/error_description.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovra {

namespace {

// Wraps an exception without throwing it. The template keeps the exact type, so the code under
// test can still tell the exception classes apart; a base class parameter would slice it.
template<class E> ErrorValue errorThrown(E error)
{
    return std::make_exception_ptr(std::move(error));
}

} // namespace

class ErrorDescriptionTest : public ::testing::Test
{
protected:
    // The language is shared by the process, so each test loads the one it relies on instead of
    // trusting what ran before.
    void SetUp() override { ASSERT_TRUE(loadTranslations(QStringLiteral("vi"))); }
};

TEST_F(ErrorDescriptionTest, IdentityCodesSelectTheirTexts)
{
    struct Case
    {
        const char *code;
        const char *key;
    };
    // Pairs each service code with the translation key it must select. The last one shares its key
    // with the transport errors of the next test, so a lost network reads the same from either
    // source.
    const Case cases[] = {
        {"wrong-password", "firebase_auth_wrong_password"},
        {"user-not-found", "firebase_auth_user_not_found"},
        {"email-already-in-use", "firebase_auth_email_already_in_use"},
        {"invalid-verification-code", "firebase_auth_invalid_verification_code"},
        {"credential-already-in-use", "firebase_auth_credential_already_in_use"},
        {"too-many-requests", "firebase_auth_too_many_requests"},
        {"user-disabled", "firebase_auth_user_disabled"},
        {"network-request-failed", "error_network"},
    };
    for (const Case &c : cases) {
        const QString key = QString::fromLatin1(c.key);
        // The message "raw" must not appear in the result: for a known code the code decides, not
        // the text that came with it.
        const ErrorValue error =
            errorThrown(IdentityException(QString::fromLatin1(c.code), QStringLiteral("raw")));
        EXPECT_EQ(errorDescriptionKey(error), key) << c.code;
        // A lookup without a translation would give back the key, and the comparison below would
        // then pass on two equal keys.
        EXPECT_NE(i18n(key), key) << "missing translation of " << c.key;
        EXPECT_EQ(describeError(error), i18n(key)) << c.code;
    }
}

TEST_F(ErrorDescriptionTest, OtherErrorsGiveTheirMessagesOrTheGenericText)
{
    const QString generic = i18n(QStringLiteral("error description"));
    const QString network = i18n(QStringLiteral("error_network"));
    const QString unconfirmed = i18n(QStringLiteral("error_money_request_unconfirmed"));
    // Most rows below expect this text, so a missing translation would make them meaningless; the
    // test stops here in that case.
    ASSERT_NE(generic, QStringLiteral("error description"));
    struct Case
    {
        const char *what;
        ErrorValue error;
        // Held as finished text and not as a key, since some rows expect the message itself.
        QString shown;
    };
    // A message that is a key is translated, and one readable in Vietnamese passes unchanged: "Số
    // dư không đủ" is shown as it is. "Internal Server Error", "12", markup, a cut JSON body and
    // an empty string give the generic text. For transport errors the third argument, true for
    // requests that move money, decides: the same time-out reads as a network error without it and
    // as unconfirmed with it, because the money may have moved. ContentNotFoundError shows the
    // server did answer, so it is no network error.
    const Case cases[] = {
        {"identity code outside the table, with the service's English message",
         errorThrown(IdentityException(QStringLiteral("weak-password"),
                                       QStringLiteral("WEAK_PASSWORD : Password should be at "
                                                      "least 6 characters"))),
         generic},
        {"identity code outside the table, no message",
         errorThrown(IdentityException(QStringLiteral("internal-error"), QString())), generic},
        {"backend message that is no key",
         errorThrown(ApiException(QStringLiteral("Số dư không đủ"), 400)),
         QStringLiteral("Số dư không đủ")},
        {"backend message that is a key",
         errorThrown(ApiException(QStringLiteral("order_invalid_otp_token"), 400)),
         i18n(QStringLiteral("order_invalid_otp_token"))},
        {"backend message empty", errorThrown(ApiException(QString(), 500)), generic},
        {"backend message that is a raw body",
         errorThrown(ApiException(QStringLiteral(R"({"status":200,"data":{"amount":12)"), 200)),
         generic},
        {"backend message that is markup",
         errorThrown(ApiException(QStringLiteral("<html><body>Bad gateway</body></html>"), 502)),
         generic},
        {"backend message in English",
         errorThrown(ApiException(QStringLiteral("Internal Server Error"), 500)), generic},
        {"backend message that is a number", errorThrown(ApiException(QStringLiteral("12"), 400)),
         generic},
        {"socket error",
         errorThrown(
             NetworkException(QNetworkReply::ConnectionRefusedError, QStringLiteral("refused"))),
         network},
        {"broken-off connection",
         errorThrown(
             NetworkException(QNetworkReply::RemoteHostClosedError, QStringLiteral("closed"))),
         network},
        {"proxy refused",
         errorThrown(NetworkException(QNetworkReply::ProxyConnectionRefusedError,
                                      QStringLiteral("Proxy refused"))),
         network},
        {"broken framing",
         errorThrown(NetworkException(QNetworkReply::ProtocolFailure, QStringLiteral("chunk"))),
         network},
        {"time-out of any request",
         errorThrown(NetworkException(QNetworkReply::TimeoutError, QStringLiteral("timed out"))),
         network},
        {"time-out of a request that moves money",
         errorThrown(
             NetworkException(QNetworkReply::TimeoutError, QStringLiteral("timed out"), true)),
         unconfirmed},
        {"cut answer of a request that moves money",
         errorThrown(NetworkException(QNetworkReply::RemoteHostClosedError,
                                      QStringLiteral("closed"), true)),
         unconfirmed},
        {"unreadable answer of a request that moves money",
         errorThrown(NetworkException(QNetworkReply::UnknownContentError,
                                      QStringLiteral("(no JSON)"), true)),
         unconfirmed},
        {"HTTP error of the transport",
         errorThrown(
             NetworkException(QNetworkReply::ContentNotFoundError, QStringLiteral("Not Found"))),
         generic},
        {"plain exception in English",
         errorThrown(std::runtime_error("The answer is not a JSON object")), generic},
        {"plain exception with a translated text",
         errorThrown(std::runtime_error(i18n(QStringLiteral("cm_gif_load_failed")).toStdString())),
         i18n(QStringLiteral("cm_gif_load_failed"))},
        {"a text value that is a key", ErrorValue(QStringLiteral("ok")),
         i18n(QStringLiteral("ok"))},
        {"a Vietnamese text value", ErrorValue(QStringLiteral("Không tìm thấy giao dịch")),
         QStringLiteral("Không tìm thấy giao dịch")},
        {"an English text value", ErrorValue(QStringLiteral("no signed-in user")), generic},
        {"an empty text", ErrorValue(QString()), generic},
    };
    // The loop goes on after a mismatch, and the description names the row that failed.
    for (const Case &c : cases)
        EXPECT_EQ(describeError(c.error), c.shown) << c.what;
}

TEST_F(ErrorDescriptionTest, AnEnglishTextOfOursStillShowsInEnglish)
{
    // Here the app's own texts are English too, so being English can no longer be the reason to
    // hide a message.
    ASSERT_TRUE(loadTranslations(QStringLiteral("en")));
    const QString gifs = i18n(QStringLiteral("cm_gif_load_failed"));
    // The text equals a loaded translation and is shown, while "no signed-in user" matches none
    // and gives the generic text. A new message meant for users therefore needs a translation
    // entry.
    EXPECT_EQ(describeError(errorThrown(std::runtime_error(gifs.toStdString()))), gifs);
    EXPECT_EQ(describeError(errorThrown(std::runtime_error("no signed-in user"))),
              i18n(QStringLiteral("error description")));
    // Puts back the language the other tests expect.
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
}

TEST_F(ErrorDescriptionTest, OnlyBackendErrorsCountAsBackendErrors)
{
    // The kind of exception decides, not whether a good text exists: "user-disabled" has its own
    // translation and is still no backend error, and neither is a bare string.
    EXPECT_TRUE(isBackendError(errorThrown(ApiException(QStringLiteral("m"), 400))));
    EXPECT_FALSE(
        isBackendError(errorThrown(IdentityException(QStringLiteral("user-disabled"), QString()))));
    EXPECT_FALSE(isBackendError(ErrorValue(QStringLiteral("text"))));
}

} // namespace tovra
