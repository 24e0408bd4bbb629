#pragma once

#include <QString>

namespace tovra::screens {

/// The texts of one tour step: the hint (rich text) and the title of its button.
struct PopupData
{
    QString hintText;
    QString buttonText;
};

} // namespace tovra::screens
