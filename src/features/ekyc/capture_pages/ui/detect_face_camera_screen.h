#pragma once

#include <QCoroTask>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace tovra {
class CameraSource;
class NavigationServiceType;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::ekyc {

/// The full-screen camera of the face step: live picture, shutter, then retake or use. A
/// camera that cannot start offers the system settings and closes the page.
class DetectFaceCameraScreen final : public QWidget
{
    Q_OBJECT

public:
    DetectFaceCameraScreen(NavigationServiceType &navigation,
                           std::function<void(QString localPath)> onUse, QWidget *parent = nullptr);
    ~DetectFaceCameraScreen() override;

    [[nodiscard]] bool hasPicture() const { return !m_picturePath.isEmpty(); }
    void takePicture();
    void reTakePicture();
    void usePicture();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QCoro::Task<> initCamera();
    [[nodiscard]] QCoro::Task<> take();
    void render();

    NavigationServiceType &m_navigation;
    std::function<void(QString)> m_onUse;
    std::unique_ptr<CameraSource> m_camera;
    QImage m_frame;
    QImage m_picture;
    QString m_picturePath;
    QWidget *m_bottom = nullptr;
    QWidget *m_close = nullptr;
    QWidget *m_shutter = nullptr;
    RoundedTovraButton *m_retake = nullptr;
    RoundedTovraButton *m_use = nullptr;
};

} // namespace tovra::ekyc
