#pragma once

#include <QCoroTask>
#include <QWidget>

#include <functional>

namespace tovra {
class TovraQrCode;
}

namespace tovra::ekyc {

/// Where the shared QR picture is written: "image.png" in the application's own data folder,
/// replaced by each share. Tests point it elsewhere.
void setQrShareFolder(QString folder);
[[nodiscard]] QString qrShareFolder();
/// Writes `png` to the share file, replacing what it held; false when it cannot be written.
bool writeQrShareImage(const QByteArray &png);

/// The user's QR code full size, shared as a picture.
class QrPreviewScreen final : public QWidget
{
    Q_OBJECT

public:
    /// An empty `value` encodes the referral code. `tell` shows what the sharing did, and
    /// whether it could be done.
    QrPreviewScreen(QString value, QString referralCode, std::function<void()> onClose,
                    std::function<void(const QString &message, bool done)> tell = {},
                    QWidget *parent = nullptr);

    [[nodiscard]] TovraQrCode *qrCode() const { return m_qr; }
    /// Captures the code alone, writes the share file, copies the picture to the clipboard and
    /// tells where it went, or that it could not be written.
    void share();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void(const QString &message, bool done)> m_tell;
    QWidget *m_capture = nullptr;
    TovraQrCode *m_qr = nullptr;
};

} // namespace tovra::ekyc
