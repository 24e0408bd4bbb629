#include "platform/device/image_file_dialog.h"

#include "core/i18n.h"

#include <QFileDialog>
#include <QLocale>

namespace tovra {

QString chooseImageFile(QWidget *parent, const QString &patterns)
{
    // Qt's own dialog, whose texts can be set: the system's speaks the system's language.
    QFileDialog dialog(parent, i18n(QStringLiteral("file_dialog_title")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLocale(QLocale(currentLocale()));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(i18n(QStringLiteral("file_dialog_images")) + QStringLiteral(" (") +
                         patterns + QLatin1Char(')'));
    dialog.setLabelText(QFileDialog::LookIn, i18n(QStringLiteral("file_dialog_look_in")));
    dialog.setLabelText(QFileDialog::FileName, i18n(QStringLiteral("file_dialog_file_name")));
    dialog.setLabelText(QFileDialog::FileType, i18n(QStringLiteral("file_dialog_file_type")));
    dialog.setLabelText(QFileDialog::Accept, i18n(QStringLiteral("file_dialog_open")));
    dialog.setLabelText(QFileDialog::Reject, i18n(QStringLiteral("cancel")));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace tovra
