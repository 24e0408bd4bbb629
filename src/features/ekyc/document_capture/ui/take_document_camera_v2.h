#pragma once

#include "features/ekyc/document_capture/ui/ekyc_camera_page.h"

#include <QPointer>

class QLabel;
class QProgressBar;
class QVariantAnimation;

namespace tovra {
class NavigationServiceType;
class TovraAppBar;
} // namespace tovra

namespace tovra::ekyc {

class DocumentFrameLoop;
class TakeCameraCubit;
class TakeDocumentCubit;

/// The camera page of one card side: the live picture behind a mask with a card window, the
/// frame analysis that arms a two-second automatic capture, the shutter, then retake or use.
class TakeDocumentCameraV2 final : public EkycCameraPage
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

    [[nodiscard]] bool isArmed() const;
    [[nodiscard]] DocumentFrameLoop *frameLoop() const { return m_loop; }
    void retake();
    void use();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void frameArrived(const QImage &frame) override;
    void aboutToTake() override;
    void pictureTaken(const QString &path) override;
    void render() override;
    [[nodiscard]] QCoro::Task<> cameraUnavailable() override;

private:
    void startCountdown();
    [[nodiscard]] QRectF cardWindow() const;

    bool m_isFront;
    QPointer<TakeDocumentCubit> m_cubit;
    TakeCameraCubit *m_prompts = nullptr;
    DocumentFrameLoop *m_loop = nullptr;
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
