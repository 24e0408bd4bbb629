#include "platform/device/media_picker.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>

namespace tovra {

namespace {

QString mediaChooseWithDialog()
{
    return QFileDialog::getOpenFileName(
        QApplication::activeWindow(), QString(), QString(),
        QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)"));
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

MediaPickerImpl::MediaPickerImpl(FileChooser chooser)
    : m_chooser(chooser ? std::move(chooser) : FileChooser(mediaChooseWithDialog))
{}

QCoro::Task<std::optional<MediaFile>> MediaPickerImpl::pickImageFromGallery()
{
    const QString path = m_chooser();
    if (path.isEmpty())
        co_return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        co_return std::nullopt;
    QImage image;
    if (!image.loadFromData(bytes))
        throw std::invalid_argument("Invalid image data");
    co_return MediaFile{path, QFileInfo(path).suffix(), bytes.size(), image.width(),
                        image.height()};
}

QCoro::Task<std::optional<MediaFile>> MediaPickerImpl::pickImageFromCamera()
{
    throw MediaPickerException(QString::fromLatin1(kNoCameraCode),
                               QStringLiteral("No camera available on this device"));
    co_return std::nullopt;
}

} // namespace tovra
