#include "core/debug_log.h"

#include <QDebug>
#include <QRegularExpression>

namespace tovra {

namespace {

// Field names whose values are never written: matched case-insensitively, anywhere in the name.
const QString kSecretNames =
    QStringLiteral("password|passwd|pass_word|pwd|pin|otp|secret|token|authorization|oobcode|"
                   "code_verifier|credential|private_key|api_key|apikey|salt|hash_code");

// A JSON value: a text in plain or escaped (JSON inside a JSON text) quotes, or a number. A text
// cut off by a length limit ends at the end of the line and is masked all the same.
const QString kJsonValue = QStringLiteral(
    R"("(?:[^"\\]|\\.)*(?:"|\\?$)|\\"(?:[^"\\]|\\[^"])*?(?:\\"|\\?$)|-?\d+(?:\.\d+)?)");

const QString kMask = QStringLiteral("***");

LogSink &currentSink()
{
    static LogSink sink = [](const QString &line) { qDebug().noquote() << line; };
    return sink;
}

QString redactJsonFields(QString text)
{
    // "secret_field": "value" or "secret_field": 123456 (also with escaped quotes inside strings).
    static const QRegularExpression jsonField(
        QStringLiteral(R"((\\?"[A-Za-z0-9_\-]*(?:%1)[A-Za-z0-9_\-]*\\?"\s*:\s*)(%2))")
            .arg(kSecretNames, kJsonValue),
        QRegularExpression::CaseInsensitiveOption);
    text.replace(jsonField, QStringLiteral("\\1\"") + kMask + QStringLiteral("\""));
    // One-time codes travel under plain "code"-like names: mask short digit-only values there.
    static const QRegularExpression codeField(
        QStringLiteral(R"((\\?"[A-Za-z0-9_\-]*code\\?"\s*:\s*)(\\?"\d{4,8}\\?"|\d{4,8}\b))"),
        QRegularExpression::CaseInsensitiveOption);
    text.replace(codeField, QStringLiteral("\\1\"") + kMask + QStringLiteral("\""));
    // An OAuth authorization code under "code" is long and has digits; a stock or contract code
    // is neither.
    static const QRegularExpression oauthCode(
        QStringLiteral(R"((\\?"code\\?"\s*:\s*)(\\?"(?=[^"\\]*\d)[^"\\\s]{20,}(?:\\?"|\\?$)))"),
        QRegularExpression::CaseInsensitiveOption);
    text.replace(oauthCode, QStringLiteral("\\1\"") + kMask + QStringLiteral("\""));
    // A TOTP secret answered bare as the envelope's "data": base32 of at least 80 bits.
    static const QRegularExpression base32Data(
        QStringLiteral(R"((\\?"data\\?"\s*:\s*)(\\?"[A-Z2-7]{16,}=*(?:\\?"|\\?$)))"));
    text.replace(base32Data, QStringLiteral("\\1\"") + kMask + QStringLiteral("\""));
    return text;
}

QString redactPairs(QString text)
{
    // key=value in query strings and form bodies.
    static const QRegularExpression queryField(
        QStringLiteral(R"(([?&\s"']|^)([A-Za-z0-9_\-]*(?:%1)[A-Za-z0-9_\-]*=)[^&\s"'\\]*)")
            .arg(kSecretNames),
        QRegularExpression::CaseInsensitiveOption);
    text.replace(queryField, QStringLiteral("\\1\\2") + kMask);
    // An OAuth authorization code travels as plain "code" in redirects and token requests.
    static const QRegularExpression codePair(QStringLiteral(R"(([?&\s"']|^)(code=)[^&\s"'\\]*)"));
    text.replace(codePair, QStringLiteral("\\1\\2") + kMask);
    // Header lines: "authorization: Bearer x", "x-api-key: y"; not a C++ scope "a::b".
    static const QRegularExpression header(
        QStringLiteral(R"(([A-Za-z0-9_\-]*(?:%1)[A-Za-z0-9_\-]*\s*:(?!:)\s*)(?!\s*")[^"\r\n,}]+)")
            .arg(kSecretNames),
        QRegularExpression::CaseInsensitiveOption);
    text.replace(header, QStringLiteral("\\1") + kMask);
    return text;
}

QString redactTokens(QString text)
{
    static const QRegularExpression jwt(
        QStringLiteral(R"(eyJ[A-Za-z0-9_\-]+\.[A-Za-z0-9_\-]+\.[A-Za-z0-9_\-]*)"));
    text.replace(jwt, kMask);
    static const QRegularExpression bearer(QStringLiteral(R"((Bearer\s+)[^\s"',}]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    text.replace(bearer, QStringLiteral("\\1") + kMask);
    return text;
}

} // namespace

QString redactSecrets(const QString &text)
{
    return redactTokens(redactPairs(redactJsonFields(text)));
}

void debugLog(const QString &line)
{
    if (const auto &sink = currentSink())
        sink(redactSecrets(line));
}

LogSink setLogSink(LogSink sink)
{
    return std::exchange(currentSink(), std::move(sink));
}

} // namespace tovra
