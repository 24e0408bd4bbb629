#pragma once

#include <QString>

class QWidget;

namespace tovra {

/// Asks for a picture file in the application's language (the dialog's labels and its file
/// filter come from the translations); an empty text when the user cancels.
[[nodiscard]] QString chooseImageFile(QWidget *parent, const QString &patterns);

} // namespace tovra
