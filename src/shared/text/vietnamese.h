#pragma once

#include <QString>

namespace tovra {

/// Replaces the composed Vietnamese letters with diacritics by their base letters; every other
/// character stays (case is kept).
[[nodiscard]] QString removeAccentVietnamese(const QString &text);

class Vietnamese
{
public:
    [[nodiscard]] static QString parse(const QString &text) { return removeAccentVietnamese(text); }
};

} // namespace tovra
