#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tovra {

/// Error correction of a drawn code.
enum class QrErrorLevel : quint8 { low, medium };

/// The modules of `text`, one pixel each, black on white, without a quiet zone; null when the
/// text cannot be encoded. The empty text encodes as a code without data.
[[nodiscard]] QImage qrCodeModules(const QString &text, QrErrorLevel level);
/// The code of `text` at level M with a quiet zone of four modules.
[[nodiscard]] QImage qrCodeImage(const QString &text);

/// A square QR code drawn without smoothing at any size.
class TovraQrCode final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString value;
        /// The side; none takes the width the layout gives (kept square).
        std::optional<int> size;
        /// Blank room around the modules, in pixels.
        int inset = 0;
        QColor foreground = Qt::black;
        QColor background = Qt::white;
        QrErrorLevel level = QrErrorLevel::medium;
        /// A picture laid over the centre; none when empty.
        QString embeddedImage;
        std::function<void()> onTap;
    };

    explicit TovraQrCode(Args args, QWidget *parent = nullptr);
    /// Black on white with a quiet zone of four modules (the sharing pictures' form).
    explicit TovraQrCode(const QString &text, int side = 72, QWidget *parent = nullptr);

    [[nodiscard]] bool isEncoded() const { return !m_code.isNull(); }
    [[nodiscard]] const QString &value() const { return m_args.value; }
    /// Encodes another text in the same look.
    void setValue(const QString &value);
    /// The modules as drawn (with the quiet zone of the sharing form).
    [[nodiscard]] const QImage &code() const { return m_code; }

    [[nodiscard]] bool hasHeightForWidth() const override { return !m_args.size; }
    [[nodiscard]] int heightForWidth(int width) const override { return width; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void encode();

    Args m_args;
    /// Built as a sharing picture's code (level M, quiet zone).
    bool m_sharingForm = false;
    QImage m_code;
    QImage m_embedded;
};

} // namespace tovra
