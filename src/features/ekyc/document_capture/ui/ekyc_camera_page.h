#pragma once

#include <QCoroTask>
#include <QImage>
#include <QWidget>

#include <memory>

namespace tovra {
class CameraSource;
class NavigationServiceType;
} // namespace tovra

namespace tovra::ekyc {

/// The frame of the identity camera pages: opens one camera (the settings prompt, then a closed
/// page, when none starts), keeps its latest frame, takes one picture at a time and holds it
/// until a retake. The pages build, lay out and draw their own controls.
class EkycCameraPage : public QWidget
{
    Q_OBJECT

public:
    ~EkycCameraPage() override;

    [[nodiscard]] bool hasPicture() const { return !m_picturePath.isEmpty(); }
    /// The shutter: takes the picture unless one is being taken or is held.
    void takePicture();

protected:
    /// `cameraIndex` picks the device; `logName` names the page in the debug log.
    EkycCameraPage(int cameraIndex, QString logName, NavigationServiceType &navigation,
                   QWidget *parent);

    /// Opens the camera; the page calls it once its controls are built.
    void startCamera();
    /// Drops the held picture and shows the live picture again.
    void dropPicture();

    /// A new live frame, already kept.
    virtual void frameArrived(const QImage &frame);
    /// Right before the picture is taken.
    virtual void aboutToTake();
    /// The file of the picture just taken, before it is held; the page may rewrite it.
    virtual void pictureTaken(const QString &path);
    /// Shows what the page holds now.
    virtual void render() = 0;
    /// The camera could not be opened: by default the settings prompt, which closes the page.
    [[nodiscard]] virtual QCoro::Task<> cameraUnavailable();

    [[nodiscard]] NavigationServiceType &navigation() const { return m_navigation; }
    [[nodiscard]] CameraSource *camera() const { return m_camera.get(); }
    [[nodiscard]] const QImage &frame() const { return m_frame; }
    [[nodiscard]] const QImage &picture() const { return m_picture; }
    [[nodiscard]] const QString &picturePath() const { return m_picturePath; }

private:
    [[nodiscard]] QCoro::Task<> initCamera();
    [[nodiscard]] QCoro::Task<> take();

    int m_cameraIndex;
    QString m_logName;
    NavigationServiceType &m_navigation;
    std::unique_ptr<CameraSource> m_camera;
    QImage m_frame;
    QImage m_picture;
    QString m_picturePath;
    bool m_isTaking = false;
};

} // namespace tovra::ekyc
