/*
 * Picks one picture file through a chooser and describes it by path, size and dimensions once its
 * content has been decoded. Cancelling gives nullopt, an unusable file throws invalid_argument,
 * and the camera call always throws MediaPickerException.
 */
#include "platform/device/media_picker.h"

#include "core/i18n.h"
#include "platform/device/image_file_dialog.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace tovra {

namespace {

QString mediaChooseWithDialog()
{
    return chooseImageFile(QApplication::activeWindow(),
                           QStringLiteral("*.png *.jpg *.jpeg *.gif *.bmp *.webp"));
}

} // namespace

MediaPickerException::MediaPickerException(QString code, const QString &message)
    : std::runtime_error(message.toStdString()), m_code(std::move(code))
{}

MediaPicker &MediaPicker::instance()
{
    static MediaPickerImpl picker;
    return picker;
}

// Calling an empty std::function throws, so the dialog takes its place here and m_chooser can be
// called unchecked.
MediaPickerImpl::MediaPickerImpl(FileChooser chooser)
    : m_chooser(chooser ? std::move(chooser) : FileChooser(mediaChooseWithDialog))
{}

QCoro::Task<std::optional<MediaFile>> MediaPickerImpl::pickImageFromGallery()
{
    const QString path = m_chooser();
    if (path.isEmpty())
        co_return std::nullopt;
    // A chosen file that holds no picture is refused with a reason, never dropped silently.
    const auto refuse = [] {
        return std::invalid_argument(
            i18n(QStringLiteral("media_picker_invalid_image")).toStdString());
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw refuse();
    const QByteArray bytes = file.readAll();
    QImage image;
    // Decoding the bytes already read makes the size and the dimensions describe the same content.
    if (bytes.isEmpty() || !image.loadFromData(bytes))
        throw refuse();
    co_return MediaFile{path, QFileInfo(path).suffix(), bytes.size(), image.width(),
                        image.height()};
}

QCoro::Task<std::optional<MediaFile>> MediaPickerImpl::pickImageFromCamera()
{
    throw MediaPickerException(QString::fromLatin1(kNoCameraCode),
                               QStringLiteral("No camera available on this device"));
    // Never reached, but a co_return makes this function a coroutine, so the exception is kept in
    // the task and thrown where it is awaited.
    co_return std::nullopt;
}

} // namespace tovra
