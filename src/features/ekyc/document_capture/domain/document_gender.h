#pragma once

#include <QString>

namespace tovra::ekyc {

/// The caption of the form's gender box for a stored gender: "Nam" for "nam" or "male", "Nữ" for
/// "nữ" or "female" (any case); any other text as stored. Records written by other clients or
/// read from the card say "male" and "female", and the boxes tick only on their captions.
[[nodiscard]] QString documentGenderCaption(const QString &stored);

} // namespace tovra::ekyc
