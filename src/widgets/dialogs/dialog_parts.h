#pragma once

#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QList>
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace tovra {

// Pieces the dialogs and the picker dialogs build alike.

/// The dark title and the grey body text of the material alert dialogs.
inline const TextStyle kAlertTitleStyle{18, 500, 28, QColor(palette::kTextStrong)};
inline const TextStyle kAlertBodyStyle{14, 400, 20, QColor(palette::kTextSecondary)};

/// The column of a material alert dialog: 24 around, 8 below, no spacing.
[[nodiscard]] QVBoxLayout *makeAlertDialogColumn(QWidget *card);
/// A wrapping text label named `objectName` (tests find the parts by name).
[[nodiscard]] QLabel *makeDialogLabel(const QString &text, const QString &objectName,
                                      const TextStyle &style, QWidget *parent,
                                      bool centred = false);
/// The right-aligned row of dialog buttons under the content; a negative spacing keeps the
/// style's own.
void addDialogButtonRow(QVBoxLayout *layout, const QList<QWidget *> &buttons, int spacing = -1);

} // namespace tovra
