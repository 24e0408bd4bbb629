#include "shared/text/validator.h"

#include <QRegularExpression>
#include <QString>

namespace tovra {

namespace {

// "$" of these patterns would also match before a final newline; the whole text must match.
bool validatorMatchesWhole(const QRegularExpression &pattern, const QString &text)
{
    const auto match = pattern.match(text);
    return match.hasMatch() && match.capturedEnd(0) == text.size();
}

} // namespace

bool Validator::isValidEmail(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[^\s@]+@[^\s@]+\.[^\s@]+$)"));
    return validatorMatchesWhole(pattern, text);
}

bool Validator::isValidPasswordRegister(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(?=.*?[A-Z])(?=.*?[a-z])(?=.*?[0-9])(?=.*?[!@#$%^&*()_+\-=\[\]{};:\\|,.<>\/?]).{8,}$)"));
    return validatorMatchesWhole(pattern, text);
}

bool Validator::isValidPhoneNumberVietNam(const QString &text)
{
    // One prefix and one mobile digit only; "|" is no digit.
    static const QRegularExpression pattern(QStringLiteral(R"(^(\+84|84|0)[35789][0-9]{8}$)"));
    return validatorMatchesWhole(pattern, text);
}

bool Validator::isValidPinCode(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^(^[0-9]{6})$)"));
    return validatorMatchesWhole(pattern, text);
}

} // namespace tovra
