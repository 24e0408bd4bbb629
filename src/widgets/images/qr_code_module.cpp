// The QR module: libqrencode, loaded at the first code drawn.
#include <QImage>
#include <QString>

#include <qrencode.h>

#include <memory>

// One pixel per module, dark on light, without a quiet zone. `level` is libqrencode's level.
// The empty text is a valid code (version 1 without data), which QRcode_encodeString refuses.
extern "C" Q_DECL_EXPORT QImage tovraQrCodeModules(const QString &text, int level)
{
    const auto ecLevel = QRecLevel(level);
    const QByteArray bytes = text.toUtf8();
    using Code = std::unique_ptr<QRcode, void (*)(QRcode *)>;
    Code code(nullptr, &QRcode_free);
    if (bytes.isEmpty()) {
        const std::unique_ptr<QRinput, void (*)(QRinput *)> input(QRinput_new2(0, ecLevel),
                                                                  &QRinput_free);
        if (input)
            code.reset(QRcode_encodeInput(input.get()));
    } else {
        code.reset(QRcode_encodeString(bytes.constData(), 0, ecLevel, QR_MODE_8, 1));
    }
    if (!code)
        return {};
    const int width = code->width;
    QImage image(width, width, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < width; ++x)
            if (code->data[y * width + x] & 1)
                image.setPixelColor(x, y, Qt::black);
    return image;
}
