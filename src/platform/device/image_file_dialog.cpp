#include "platform/device/image_file_dialog.h"

#include "core/i18n.h"

#include <QApplication>
#include <QFileDialog>
#include <QHash>
#include <QLocale>
#include <QTranslator>

namespace tovra {

namespace {

/// Qt's own texts of the file dialog (its buttons' tips, its menu, its list's headers and kinds),
/// said from the application's translations in its current language.
class FileDialogTexts final : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        static const QHash<QByteArray, QString> keys{
            // Its own labels too: a change of language redraws them from Qt's texts.
            {"Look in:", QStringLiteral("file_dialog_look_in")},
            {"File &name:", QStringLiteral("file_dialog_file_name")},
            {"Files of type:", QStringLiteral("file_dialog_file_type")},
            {"&Open", QStringLiteral("file_dialog_open")},
            {"Open", QStringLiteral("file_dialog_open")},
            {"&Choose", QStringLiteral("file_dialog_open")},
            {"Cancel", QStringLiteral("cancel")},
            {"Back", QStringLiteral("file_dialog_back")},
            {"Forward", QStringLiteral("file_dialog_forward")},
            {"Parent Directory", QStringLiteral("file_dialog_parent")},
            {"Create New Folder", QStringLiteral("file_dialog_create_folder")},
            {"List View", QStringLiteral("file_dialog_list_view")},
            {"Detail View", QStringLiteral("file_dialog_detail_view")},
            {"Sidebar", QStringLiteral("file_dialog_sidebar")},
            {"&Rename", QStringLiteral("file_dialog_rename")},
            {"&Delete", QStringLiteral("file_dialog_delete")},
            {"Show &hidden files", QStringLiteral("file_dialog_show_hidden")},
            {"&New Folder", QStringLiteral("file_dialog_new_folder")},
            {"New Folder", QStringLiteral("file_dialog_new_folder")},
            {"Name", QStringLiteral("file_dialog_column_name")},
            {"Size", QStringLiteral("file_dialog_column_size")},
            {"Type", QStringLiteral("file_dialog_column_type")},
            {"Kind", QStringLiteral("file_dialog_column_type")},
            {"Date Modified", QStringLiteral("file_dialog_column_modified")},
            {"Folder", QStringLiteral("file_dialog_kind_folder")},
            {"File Folder", QStringLiteral("file_dialog_kind_folder")},
            {"%1 File", QStringLiteral("file_dialog_kind_file_of")},
            {"File", QStringLiteral("file_dialog_kind_file")},
            {"Drive", QStringLiteral("file_dialog_kind_drive")},
            {"Computer", QStringLiteral("file_dialog_computer")},
            {"My Computer", QStringLiteral("file_dialog_computer")},
            {"%1\nFile not found.\nPlease verify the correct file name was given.",
             QStringLiteral("file_dialog_not_found")},
        };
        static const QList<QByteArray> contexts{"QFileDialog", "QFileSystemModel",
                                                "QAbstractFileIconProvider", "QFileIconProvider"};
        if (!contexts.contains(QByteArray(context)))
            return {};
        const auto key = keys.constFind(QByteArray(sourceText));
        return key == keys.cend() ? QString() : i18n(*key);
    }
    [[nodiscard]] bool isEmpty() const override { return false; }
};

void installFileDialogTexts()
{
    static FileDialogTexts *texts = [] {
        auto *installed = new FileDialogTexts;
        QCoreApplication::installTranslator(installed);
        // The change of language it announces reaches the widgets now, not the dialog below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        return installed;
    }();
    Q_UNUSED(texts)
}

} // namespace

QString chooseImageFile(QWidget *parent, const QString &patterns)
{
    installFileDialogTexts();
    // Qt's own dialog, whose texts can be set: the system's speaks the system's language.
    QFileDialog dialog(parent, i18n(QStringLiteral("file_dialog_title")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLocale(QLocale(currentLocale()));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Names alone: a phone-wide window leaves the detail columns no room.
    dialog.setViewMode(QFileDialog::List);
    dialog.setNameFilter(i18n(QStringLiteral("file_dialog_images")) + QStringLiteral(" (") +
                         patterns + QLatin1Char(')'));
    dialog.setLabelText(QFileDialog::LookIn, i18n(QStringLiteral("file_dialog_look_in")));
    dialog.setLabelText(QFileDialog::FileName, i18n(QStringLiteral("file_dialog_file_name")));
    dialog.setLabelText(QFileDialog::FileType, i18n(QStringLiteral("file_dialog_file_type")));
    dialog.setLabelText(QFileDialog::Accept, i18n(QStringLiteral("file_dialog_open")));
    dialog.setLabelText(QFileDialog::Reject, i18n(QStringLiteral("cancel")));
    // The window is a phone's width: the dialog takes it, without the places' column that
    // leaves the list no room, over the window.
    if (const QWidget *window = parent ? parent->window() : nullptr) {
        if (auto *places = dialog.findChild<QWidget *>(QStringLiteral("sidebar")))
            places->hide();
        const QRect area = window->geometry();
        dialog.setMaximumWidth(area.width());
        dialog.resize(area.width(), qMin(area.height(), qMax(dialog.sizeHint().height(), 480)));
        dialog.move(area.left(), area.top() + (area.height() - dialog.height()) / 2);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace tovra
