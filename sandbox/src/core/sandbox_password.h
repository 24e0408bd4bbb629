#pragma once

#include <QString>

namespace tovra::sandbox {

/// A bcrypt ($2b$) hash of the password.
[[nodiscard]] QString hashPassword(const QString &password);

/// Whether `password` matches the bcrypt `hash`.
[[nodiscard]] bool checkPassword(const QString &password, const QString &hash);

} // namespace tovra::sandbox
