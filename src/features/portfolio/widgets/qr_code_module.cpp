// The QR module: libqrencode, loaded at the first code drawn.
#include <QImage>
#include <QString>

#include <qrencode.h>

#include <memory>

extern "C" Q_DECL_EXPORT QImage tovraQrCodeImage(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<QRcode, void (*)(QRcode *)> code(
        QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!code)
        return {};
    const int width = code->width;
    // A quiet zone of four modules lets readers find the code.
    constexpr int kQuiet = 4;
    QImage image(width + 2 * kQuiet, width + 2 * kQuiet, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < width; ++x)
            if (code->data[y * width + x] & 1)
                image.setPixelColor(x + kQuiet, y + kQuiet, Qt::black);
    return image;
}
