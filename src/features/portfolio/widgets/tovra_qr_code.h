#pragma once

#include <QImage>
#include <QWidget>

namespace tovra::portfolio {

/// The QR code of `text` as black modules on white, one pixel per module; null when the text
/// cannot be encoded.
[[nodiscard]] QImage qrCodeImage(const QString &text);

/// A square QR code drawn without smoothing at any size.
class TovraQrCode final : public QWidget
{
    Q_OBJECT

public:
    explicit TovraQrCode(const QString &text, int side = 72, QWidget *parent = nullptr);
    [[nodiscard]] bool isEncoded() const { return !m_code.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_code;
};

} // namespace tovra::portfolio
