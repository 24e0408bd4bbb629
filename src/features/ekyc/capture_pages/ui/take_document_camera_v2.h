#pragma once

#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;
class QVariantAnimation;

namespace tovra {
class CameraSource;
class NavigationServiceType;
class RoundedTovraButton;
class TovraAppBar;
} // namespace tovra

namespace tovra::ekyc {

class DocumentFrameLoop;
class TakeDocumentCubit;

/// The camera page of one card side: the live picture behind a mask with a card window, the
/// frame analysis that arms a two-second automatic capture, the shutter, then retake or use.
class TakeDocumentCameraV2 final : public QWidget
{
    Q_OBJECT

public:
    TakeDocumentCameraV2(bool isFront, TakeDocumentCubit &cubit, NavigationServiceType &navigation,
                         QWidget *parent = nullptr);
    ~TakeDocumentCameraV2() override;

    /// Pushes the page for one side over the capture screen.
    static void push(NavigationServiceType &navigation, TakeDocumentCubit &cubit, bool isFront);

    /// The mask's bands for a page of `size`: the side strip and the top band.
    struct Mask
    {
        double horizontal = 0;
        double vertical = 0;
    };
    [[nodiscard]] static Mask maskFor(QSizeF size, double horizontalPadding);

    [[nodiscard]] bool hasPicture() const { return !m_imagePath.isEmpty(); }
    [[nodiscard]] bool isArmed() const;
    [[nodiscard]] DocumentFrameLoop *frameLoop() const { return m_loop; }
    void takePicture();
    void retake();
    void use();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QCoro::Task<> initCamera();
    [[nodiscard]] QCoro::Task<> take();
    void render();
    void startCountdown();
    [[nodiscard]] QRectF cardWindow() const;

    bool m_isFront;
    QPointer<TakeDocumentCubit> m_cubit;
    NavigationServiceType &m_navigation;
    std::unique_ptr<CameraSource> m_camera;
    DocumentFrameLoop *m_loop = nullptr;
    QImage m_frame;
    QImage m_picture;
    QString m_imagePath;
    bool m_isTaking = false;
    double m_cropTop = 0;
    TovraAppBar *m_bar = nullptr;
    QLabel *m_hint = nullptr;
    QWidget *m_autoTake = nullptr;
    QProgressBar *m_countdown = nullptr;
    QVariantAnimation *m_countdownRun = nullptr;
    QWidget *m_panel = nullptr;
    QWidget *m_shutter = nullptr;
    QWidget *m_choice = nullptr;
};

} // namespace tovra::ekyc
