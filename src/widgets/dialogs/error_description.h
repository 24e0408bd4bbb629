#pragma once

#include <QString>

#include <exception>
#include <variant>

namespace tovra {

/// Any error a feature reports: a thrown exception, or a plain value shown by its text form.
using ErrorValue = std::variant<std::exception_ptr, QString>;

/// The description before translation: the identity service's codes select their text keys,
/// backend errors give their message, socket errors the network key, an answer that may have
/// gone through its own key, anything else its text. A text no person should read (empty, a raw
/// body, JSON, markup, an English internal sentence) gives the generic key "error description".
[[nodiscard]] QString errorDescriptionKey(const ErrorValue &error);
/// The text the exception dialog shows: the translation of the key above (a text that is no
/// key unchanged).
[[nodiscard]] QString describeError(const ErrorValue &error);
/// True for the backend's own errors, which the error records leave out.
[[nodiscard]] bool isBackendError(const ErrorValue &error);

} // namespace tovra
