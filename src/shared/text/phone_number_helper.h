#pragma once

class QString;

namespace tovra {

class PhoneNumberHelper
{
public:
    /// The number parsed in the region "VN", as "+84" followed by its national significant
    /// digits ("091 234 5678" -> "+84912345678"). Throws std::invalid_argument when the phone
    /// library cannot parse it.
    [[nodiscard]] static QString formatPhone(const QString &phone);
};

} // namespace tovra
