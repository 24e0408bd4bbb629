#pragma once

#include <QString>

namespace tovra::market {

/// The text of a help page under assets/help/ (UTF-8); empty when the file is missing.
[[nodiscard]] QString helpPage(const QString &name);

} // namespace tovra::market
