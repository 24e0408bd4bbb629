/*
 * Opens a source of preview frames and still pictures, from a system camera or, when none is
 * listed, from a picture the user chooses. DesktopCameraProvider makes that choice on each open
 * and passes the call to one of the two providers it holds. Frames reach listeners through
 * frameArrived only while the image stream is running, whereas lastFrame can be read at any time.
 * Still pictures get a fresh name in the temporary folder.
 */
#include "platform/camera/camera_source.h"

#include "platform/device/image_file_dialog.h"
#include "platform/vision/vision_engines.h"

#include <QApplication>
#include <QDir>
#include <QFuture>
#include <QPromise>
#include <QTimer>
#include <QUuid>

#include <QCoroFuture>

namespace tovra {

QString newPicturePath(const QString &suffix)
{
    // Only the name is made here, no file. The random UUID keeps one capture from overwriting
    // another.
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("tovra_capture_") +
                  QUuid::createUuid().toString(QUuid::WithoutBraces) + suffix);
}

namespace {

/// A system camera of the vision module.
class QtCameraSource final : public CameraSource
{
public:
    explicit QtCameraSource(std::unique_ptr<vision::CameraFeed> feed) : m_feed(std::move(feed))
    {
        // The frame is kept even while the stream is stopped, so lastFrame stays current;
        // m_streaming holds back only the signal.
        m_feed->setFrameHandler([this](const QImage &frame) {
            m_lastFrame = frame;
            if (m_streaming)
                Q_EMIT frameArrived(m_lastFrame);
        });
    }

    // Waits for the feed's start callback, where an empty text means success and any other text
    // becomes the exception's message. open awaits this before it hands the source out.
    [[nodiscard]] QCoro::Task<> start()
    {
        QFuture<QString> started = callbackResult<QString>(
            [this](std::function<void(const QString &)> done) { m_feed->start(std::move(done)); });
        const QString error = co_await started;
        if (!error.isEmpty())
            throw CameraUnavailableException(error.toStdString());
    }

    [[nodiscard]] CameraDescription description() const override
    {
        return CameraDescription{m_feed->id(), m_feed->name(), 0};
    }
    void startImageStream() override { m_streaming = true; }
    void stopImageStream() override { m_streaming = false; }
    [[nodiscard]] QImage lastFrame() const override { return m_lastFrame; }

    [[nodiscard]] QCoro::Task<QString> takePicture() override
    {
        const QString path = newPicturePath();
        QFuture<QString> saved =
            callbackResult<QString>([this, path](std::function<void(const QString &)> done) {
                m_feed->capture(path, std::move(done));
            });
        const QString written = co_await saved;
        co_return written;
    }

private:
    /// The value a callback-taking call hands its callback, as a future to await.
    template<class T>
    static QFuture<T>
    callbackResult(const std::function<void(std::function<void(const T &)>)> &call)
    {
        // The promise can only be moved, but std::function needs a callable that can be copied, so
        // the callback shares it through a pointer. That also keeps it alive after this function
        // returns.
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        promise->start();
        // The future was taken and the promise started beforehand, so the callback may run during
        // this call or later.
        call([promise](const T &value) {
            promise->addResult(value);
            promise->finish();
        });
        return future;
    }

    std::unique_ptr<vision::CameraFeed> m_feed;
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
        // At an interval of 100 ms this gives about ten frames a second, the first one 100 ms
        // after startImageStream rather than at once.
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
        // The decoded picture is encoded anew, so the result is a PNG even when a JPEG was chosen.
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
    QStringList names;
    try {
        names = vision::visionEngines().cameraNames();
    } catch (const std::runtime_error &) {
        return {}; // without the module there is no system camera to offer
    }
    QList<CameraDescription> cameras;
    // The name serves as the id too, so two cameras with the same name get equal descriptions.
    for (const QString &name : names)
        cameras.append(CameraDescription{name, name, 0});
    return cameras;
}

QCoro::Task<std::unique_ptr<CameraSource>> QtCameraProvider::open(int index)
{
    std::unique_ptr<vision::CameraFeed> feed;
    try {
        feed.reset(vision::visionEngines().openCamera(index));
    } catch (const std::runtime_error &error) {
        throw CameraUnavailableException(error.what());
    }
    if (!feed)
        throw CameraUnavailableException("no camera");
    auto source = std::make_unique<QtCameraSource>(std::move(feed));
    // If starting fails, the exception leaves through here and the source is destroyed together
    // with its feed, so the caller never receives a camera that has not started.
    auto starting = source->start();
    co_await std::move(starting);
    co_return std::unique_ptr<CameraSource>(std::move(source));
}

ImageFileCameraProvider::ImageFileCameraProvider(FileChooser chooser)
    : m_chooser(std::move(chooser))
{}

// The index is ignored, as there is only the one chosen file. It is decoded before the source is
// built, so ImageFileCameraSource never holds a null image.
QCoro::Task<std::unique_ptr<CameraSource>> ImageFileCameraProvider::open(int)
{
    const QString path = m_chooser ? m_chooser()
                                   : chooseImageFile(QApplication::activeWindow(),
                                                     QStringLiteral("*.png *.jpg *.jpeg *.bmp"));
    if (path.isEmpty())
        throw CameraUnavailableException("no picture chosen");
    const QImage image(path);
    if (image.isNull())
        throw CameraUnavailableException("the chosen file is no picture");
    co_return std::unique_ptr<CameraSource>(std::make_unique<ImageFileCameraSource>(path, image));
}

QCoro::Task<std::unique_ptr<CameraSource>> DesktopCameraProvider::open(int index)
{
    // The list is asked for anew on each call. A listed camera that fails to start does not lead
    // to the file chooser: its exception goes to the caller.
    if (QtCameraProvider::availableCameras().isEmpty())
        co_return co_await m_files.open(index);
    co_return co_await m_cameras.open(index);
}

} // namespace tovra
