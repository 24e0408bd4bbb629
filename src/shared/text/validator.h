#pragma once

class QString;

namespace tovra {

/// Input checks; each is true when the whole text matches.
class Validator
{
public:
    [[nodiscard]] static bool isValidEmail(const QString &text);
    /// At least 8 characters with an upper-case letter, a lower-case letter, a digit and a
    /// special character.
    [[nodiscard]] static bool isValidPasswordRegister(const QString &text);
    /// +84, 84 or 0, then one of 3 5 7 8 9, then eight digits.
    [[nodiscard]] static bool isValidPhoneNumberVietNam(const QString &text);
    [[nodiscard]] static bool isValidPinCode(const QString &text);
};

} // namespace tovra
