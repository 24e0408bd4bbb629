#pragma once

#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace tovra {

/// One camera the device offers.
struct CameraDescription
{
    QString id;
    QString name;
    /// Degrees the sensor is turned against the screen.
    int sensorOrientation = 0;
};

/// No camera could be started: none exists, access was refused or it failed to start.
class CameraUnavailableException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// A started camera: a stream of preview frames and still pictures written to files.
class CameraSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual CameraDescription description() const = 0;
    /// Starts delivering `frameArrived`; the last frame stays readable through `lastFrame`.
    virtual void startImageStream() = 0;
    virtual void stopImageStream() = 0;
    [[nodiscard]] virtual QImage lastFrame() const = 0;
    /// The path of a new picture file. Fails when no picture can be taken.
    [[nodiscard]] virtual QCoro::Task<QString> takePicture() = 0;

Q_SIGNALS:
    void frameArrived(const QImage &frame);
};

/// Opens cameras; the identity pages ask it for theirs.
class CameraProvider
{
public:
    virtual ~CameraProvider() = default;

    /// The camera at `index`, or the first one where that index does not exist. Throws
    /// `CameraUnavailableException`.
    [[nodiscard]] virtual QCoro::Task<std::unique_ptr<CameraSource>> open(int index) = 0;
};

/// The system's cameras through Qt Multimedia.
class QtCameraProvider final : public CameraProvider
{
public:
    [[nodiscard]] static QList<CameraDescription> availableCameras();
    [[nodiscard]] QCoro::Task<std::unique_ptr<CameraSource>> open(int index) override;
};

/// Stands in for a camera with a picture file the user chooses: its frames are that picture,
/// and taking a picture copies it. A cancelled choice is a camera that cannot start.
class ImageFileCameraProvider final : public CameraProvider
{
public:
    /// Gives the chosen file's path, empty when cancelled.
    using FileChooser = std::function<QString()>;

    /// Without a chooser the file dialog, modal to the active window, is used.
    explicit ImageFileCameraProvider(FileChooser chooser = {});

    [[nodiscard]] QCoro::Task<std::unique_ptr<CameraSource>> open(int index) override;

private:
    FileChooser m_chooser;
};

/// The system's cameras when there are any, else the picture-file stand-in.
class DesktopCameraProvider final : public CameraProvider
{
public:
    [[nodiscard]] QCoro::Task<std::unique_ptr<CameraSource>> open(int index) override;

private:
    QtCameraProvider m_cameras;
    ImageFileCameraProvider m_files;
};

/// The folder new pictures are written to (the system's temporary folder).
[[nodiscard]] QString newPicturePath(const QString &suffix = QStringLiteral(".jpg"));

} // namespace tovra
