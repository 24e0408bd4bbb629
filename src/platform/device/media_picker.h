#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace tovra {

/// One picked image.
struct MediaFile
{
    QString path;
    /// The file name's extension without the dot; gallery picks only.
    std::optional<QString> extension;
    qint64 size = 0;
    int width = 0;
    int height = 0;

    bool operator==(const MediaFile &) const = default;
};

/// A refusal of the platform (no camera, a refused permission), with the platform's code, so
/// that the caller can tell the user.
class MediaPickerException : public std::runtime_error
{
public:
    MediaPickerException(QString code, const QString &message);

    [[nodiscard]] const QString &code() const { return m_code; }

private:
    QString m_code;
};

/// Picks one image for a post.
class MediaPicker
{
public:
    virtual ~MediaPicker() = default;

    /// The application's picker, created on first use.
    [[nodiscard]] static MediaPicker &instance();

    /// None when cancelled or the file has no bytes; decoding errors propagate.
    [[nodiscard]] virtual QCoro::Task<std::optional<MediaFile>> pickImageFromGallery() = 0;
    /// The desktop has no camera: always fails with the code "no_available_camera".
    [[nodiscard]] virtual QCoro::Task<std::optional<MediaFile>> pickImageFromCamera() = 0;
};

class MediaPickerImpl final : public MediaPicker
{
public:
    /// Asks for one file and gives its path, empty when cancelled.
    using FileChooser = std::function<QString()>;

    /// Without a chooser the file dialog, modal to the active window, is used.
    explicit MediaPickerImpl(FileChooser chooser = {});

    [[nodiscard]] QCoro::Task<std::optional<MediaFile>> pickImageFromGallery() override;
    [[nodiscard]] QCoro::Task<std::optional<MediaFile>> pickImageFromCamera() override;

    static constexpr const char *kNoCameraCode = "no_available_camera";

private:
    FileChooser m_chooser;
};

} // namespace tovra
