#include "core/debug_log.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringList>
#include <QStringMatcher>

#include <algorithm>
#include <vector>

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

// Patterns only run (and are compiled, at their first run) on lines that hold the words they
// need: most lines need none, and compiling them all cost start-up milliseconds.
const std::vector<QStringMatcher> &secretNameMatchers()
{
    // Matchers keep their skip tables: a plain case-insensitive search compares at every
    // position, which cost milliseconds over a start-up's long request lines.
    static const std::vector<QStringMatcher> names = [] {
        std::vector<QStringMatcher> matchers;
        for (const QString &name : kSecretNames.split(QLatin1Char('|')))
            matchers.emplace_back(name, Qt::CaseInsensitive);
        return matchers;
    }();
    return names;
}

bool mentionsSecretName(const QString &text)
{
    const auto &names = secretNameMatchers();
    return std::any_of(names.cbegin(), names.cend(),
                       [&](const QStringMatcher &name) { return name.indexIn(text) >= 0; });
}

bool isNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
           u == '-';
}

// Whether a secret name, past the rest of its word and any spaces, meets a colon that is not
// "::": the only lines the header pattern can change. A warning that merely names secrets then
// neither compiles nor runs it.
bool mentionsSecretHeader(const QString &text)
{
    for (const QStringMatcher &name : secretNameMatchers()) {
        for (qsizetype at = name.indexIn(text); at >= 0; at = name.indexIn(text, at + 1)) {
            qsizetype i = at + name.pattern().size();
            while (i < text.size() && isNameCharacter(text[i]))
                ++i;
            while (i < text.size() && text[i].isSpace())
                ++i;
            if (i < text.size() && text[i] == QLatin1Char(':') &&
                (i + 1 == text.size() || text[i + 1] != QLatin1Char(':')))
                return true;
        }
    }
    return false;
}

bool mentionsCode(const QString &text)
{
    return text.contains(QLatin1String("code"), Qt::CaseInsensitive);
}

LogSink &currentSink()
{
    static LogSink sink = [](const QString &line) { qDebug().noquote() << line; };
    return sink;
}

// The console sink writes nothing while the logging rules turn debug output off.
bool &consoleSink()
{
    static bool console = true;
    return console;
}

QString redactJsonFields(QString text)
{
    if (!text.contains(QLatin1Char('"')))
        return text; // every pattern here starts at a quoted name
    // "secret_field": "value" or "secret_field": 123456 (also with escaped quotes inside strings).
    static const QRegularExpression jsonField(
        QStringLiteral(R"((\\?"[A-Za-z0-9_\-]*(?:%1)[A-Za-z0-9_\-]*\\?"\s*:\s*)(%2))")
            .arg(kSecretNames, kJsonValue),
        QRegularExpression::CaseInsensitiveOption);
    if (mentionsSecretName(text))
        text.replace(jsonField, QStringLiteral("\\1\"") + kMask + QStringLiteral("\""));
    // One-time codes travel under plain "code"-like names: mask short digit-only values there.
    static const QRegularExpression codeField(
        QStringLiteral(R"((\\?"[A-Za-z0-9_\-]*code\\?"\s*:\s*)(\\?"\d{4,8}\\?"|\d{4,8}\b))"),
        QRegularExpression::CaseInsensitiveOption);
    if (mentionsCode(text))
        text.replace(codeField, QStringLiteral("\\1\"") + kMask + QStringLiteral("\""));
    // An OAuth authorization code under "code" is long and has digits; a stock or contract code
    // is neither.
    static const QRegularExpression oauthCode(
        QStringLiteral(R"((\\?"code\\?"\s*:\s*)(\\?"(?=[^"\\]*\d)[^"\\\s]{20,}(?:\\?"|\\?$)))"),
        QRegularExpression::CaseInsensitiveOption);
    if (mentionsCode(text))
        text.replace(oauthCode, QStringLiteral("\\1\"") + kMask + QStringLiteral("\""));
    // A TOTP secret answered bare as the envelope's "data": base32 of at least 80 bits.
    static const QRegularExpression base32Data(
        QStringLiteral(R"((\\?"data\\?"\s*:\s*)(\\?"[A-Z2-7]{16,}=*(?:\\?"|\\?$)))"));
    if (text.contains(QLatin1String("data")))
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
    // An OAuth authorization code travels as plain "code" in redirects and token requests.
    static const QRegularExpression codePair(QStringLiteral(R"(([?&\s"']|^)(code=)[^&\s"'\\]*)"));
    // Header lines: "authorization: Bearer x", "x-api-key: y"; not a C++ scope "a::b".
    static const QRegularExpression header(
        QStringLiteral(R"(([A-Za-z0-9_\-]*(?:%1)[A-Za-z0-9_\-]*\s*:(?!:)\s*)(?!\s*")[^"\r\n,}]+)")
            .arg(kSecretNames),
        QRegularExpression::CaseInsensitiveOption);
    const bool secretName = mentionsSecretName(text);
    if (secretName && text.contains(QLatin1Char('=')))
        text.replace(queryField, QStringLiteral("\\1\\2") + kMask);
    if (text.contains(QLatin1String("code=")))
        text.replace(codePair, QStringLiteral("\\1\\2") + kMask);
    if (secretName && mentionsSecretHeader(text))
        text.replace(header, QStringLiteral("\\1") + kMask);
    return text;
}

QString redactTokens(QString text)
{
    static const QRegularExpression jwt(
        QStringLiteral(R"(eyJ[A-Za-z0-9_\-]+\.[A-Za-z0-9_\-]+\.[A-Za-z0-9_\-]*)"));
    if (text.contains(QLatin1String("eyJ")))
        text.replace(jwt, kMask);
    static const QRegularExpression bearer(QStringLiteral(R"((Bearer\s+)[^\s"',}]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (text.contains(QLatin1String("bearer"), Qt::CaseInsensitive))
        text.replace(bearer, QStringLiteral("\\1") + kMask);
    return text;
}

} // namespace

QString redactSecrets(const QString &text)
{
    return redactTokens(redactPairs(redactJsonFields(text)));
}

bool debugLogEnabled()
{
    if (!currentSink())
        return false;
    return !consoleSink() || QLoggingCategory::defaultCategory()->isDebugEnabled();
}

void debugLog(const QString &line)
{
    // Redacting costs more than most lines are worth: it runs only for a sink that writes.
    if (debugLogEnabled())
        currentSink()(redactSecrets(line));
}

LogSink setLogSink(LogSink sink)
{
    consoleSink() = false;
    return std::exchange(currentSink(), std::move(sink));
}

} // namespace tovra
