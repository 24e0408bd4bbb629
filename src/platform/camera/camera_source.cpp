#include "platform/camera/camera_source.h"

#include <QApplication>
#include <QCamera>
#include <QCameraDevice>
#include <QDir>
#include <QFileDialog>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QUuid>
#include <QVideoFrame>
#include <QVideoSink>

#include <QCoroSignal>

namespace tovra {

QString newPicturePath(const QString &suffix)
{
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("tovra_capture_") +
                  QUuid::createUuid().toString(QUuid::WithoutBraces) + suffix);
}

namespace {

class QtCameraSource final : public CameraSource
{
public:
    explicit QtCameraSource(const QCameraDevice &device)
        : m_device(device)
        , m_camera(new QCamera(device, this))
        , m_capture(new QImageCapture(this))
        , m_sink(new QVideoSink(this))
    {
        m_session.setCamera(m_camera);
        m_session.setImageCapture(m_capture);
        m_session.setVideoSink(m_sink);
        connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            m_lastFrame = frame.toImage();
            if (m_streaming)
                Q_EMIT frameArrived(m_lastFrame);
        });
    }

    [[nodiscard]] QCoro::Task<> start()
    {
        m_camera->start();
        if (!m_camera->isActive()) {
            const bool active = co_await qCoro(m_camera, &QCamera::activeChanged);
            if (!active || m_camera->error() != QCamera::NoError)
                throw CameraUnavailableException(m_camera->errorString().toStdString());
        }
    }

    [[nodiscard]] CameraDescription description() const override
    {
        return CameraDescription{QString::fromLatin1(m_device.id()), m_device.description(), 0};
    }
    void startImageStream() override { m_streaming = true; }
    void stopImageStream() override { m_streaming = false; }
    [[nodiscard]] QImage lastFrame() const override { return m_lastFrame; }

    [[nodiscard]] QCoro::Task<QString> takePicture() override
    {
        const QString path = newPicturePath();
        m_capture->captureToFile(path);
        const auto saved = co_await qCoro(m_capture, &QImageCapture::imageSaved);
        co_return std::get<1>(saved);
    }

private:
    QCameraDevice m_device;
    QMediaCaptureSession m_session;
    QCamera *m_camera;
    QImageCapture *m_capture;
    QVideoSink *m_sink;
    QImage m_lastFrame;
    bool m_streaming = false;
};

class ImageFileCameraSource final : public CameraSource
{
public:
    ImageFileCameraSource(QString path, QImage image) : m_path(std::move(path)), m_image(image)
    {
        // The same picture again and again, as a still camera would show it.
        m_frames.setInterval(100);
        connect(&m_frames, &QTimer::timeout, this, [this] { Q_EMIT frameArrived(m_image); });
    }

    [[nodiscard]] CameraDescription description() const override
    {
        return CameraDescription{QStringLiteral("file"), m_path, 0};
    }
    void startImageStream() override { m_frames.start(); }
    void stopImageStream() override { m_frames.stop(); }
    [[nodiscard]] QImage lastFrame() const override { return m_image; }

    [[nodiscard]] QCoro::Task<QString> takePicture() override
    {
        const QString path = newPicturePath(QStringLiteral(".png"));
        if (!m_image.save(path, "PNG"))
            throw std::runtime_error("the picture could not be written");
        co_return path;
    }

private:
    QString m_path;
    QImage m_image;
    QTimer m_frames;
};

} // namespace

QList<CameraDescription> QtCameraProvider::availableCameras()
{
    QList<CameraDescription> cameras;
    for (const QCameraDevice &device : QMediaDevices::videoInputs())
        cameras.append(
            CameraDescription{QString::fromLatin1(device.id()), device.description(), 0});
    return cameras;
}

QCoro::Task<std::unique_ptr<CameraSource>> QtCameraProvider::open(int index)
{
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    if (devices.isEmpty())
        throw CameraUnavailableException("no camera");
    const QCameraDevice device =
        index >= 0 && index < devices.size() ? devices.at(index) : devices.first();
    auto source = std::make_unique<QtCameraSource>(device);
    co_await source->start();
    co_return std::unique_ptr<CameraSource>(std::move(source));
}

ImageFileCameraProvider::ImageFileCameraProvider(FileChooser chooser)
    : m_chooser(std::move(chooser))
{}

QCoro::Task<std::unique_ptr<CameraSource>> ImageFileCameraProvider::open(int)
{
    const QString path =
        m_chooser
            ? m_chooser()
            : QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(),
                                           QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp)"));
    if (path.isEmpty())
        throw CameraUnavailableException("no picture chosen");
    const QImage image(path);
    if (image.isNull())
        throw CameraUnavailableException("the chosen file is no picture");
    co_return std::unique_ptr<CameraSource>(std::make_unique<ImageFileCameraSource>(path, image));
}

QCoro::Task<std::unique_ptr<CameraSource>> DesktopCameraProvider::open(int index)
{
    if (QtCameraProvider::availableCameras().isEmpty())
        co_return co_await m_files.open(index);
    co_return co_await m_cameras.open(index);
}

} // namespace tovra
