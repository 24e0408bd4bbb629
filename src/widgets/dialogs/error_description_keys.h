#pragma once

#include <QString>

namespace tovra {

class IdentityException;

/// The description key of an identity-service error: the known codes select their text keys,
/// any other code gives the error's message. The exception dialog also knows the disabled
/// account and the failed network request; the retry block of a screen does not.
[[nodiscard]] QString identityErrorDescriptionKey(const IdentityException &error,
                                                  bool withDialogCodes);

} // namespace tovra
