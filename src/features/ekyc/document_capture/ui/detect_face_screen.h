#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace tovra {
class ImageCloudStorage;
class PlatformLoadingIndicator;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::ekyc {

class DetectFaceNotifier;

/// The route "/ekyc/detect_face": the face photo, its check's status and Continue. Owns its
/// state holder.
class DetectFaceScreen final : public QWidget
{
    Q_OBJECT

public:
    /// `openCamera` presents the camera page; its photo goes to the holder's `usePhoto`.
    DetectFaceScreen(DetectFaceNotifier *notifier, std::function<void()> openCamera,
                     std::function<void()> onBack, QWidget *parent = nullptr);
    ~DetectFaceScreen() override;

    [[nodiscard]] DetectFaceNotifier *notifier() const { return m_notifier; }
    [[nodiscard]] RoundedTovraButton *continueButton() const { return m_continue; }
    [[nodiscard]] QString statusText() const;

private:
    void render();

    DetectFaceNotifier *m_notifier;
    QLabel *m_photo = nullptr;
    ImageCloudStorage *m_stored = nullptr;
    QLabel *m_statusIcon = nullptr;
    PlatformLoadingIndicator *m_busy = nullptr;
    QLabel *m_status = nullptr;
    RoundedTovraButton *m_continue = nullptr;
};

} // namespace tovra::ekyc
