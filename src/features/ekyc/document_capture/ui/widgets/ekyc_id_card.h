#pragma once

#include <QAbstractButton>
#include <QImage>

class QLabel;

namespace tovra {
class ImageCloudStorage;
}

namespace tovra::ekyc {

/// Where a stored picture is loaded from: the part from the first "/user/" up to the next one;
/// a path without "/user/" (this system's own "users/<id>/…") is loaded as it is.
[[nodiscard]] QString ekycCardStoragePath(const QString &stored);

/// The card of one document side on the capture pages: a local photo or the stored image,
/// the side's icon and title, and a status line. A tap anywhere is the card's action.
class EkycIdCard final : public QAbstractButton
{
    Q_OBJECT

public:
    struct Args
    {
        bool isFront = true;
        /// A photo taken in this visit; shown before the stored image.
        QString localPath;
        /// The storage path of the stored image; nothing shows when empty.
        QString storagePath;
        QString title;
        /// Over the image (false: at the card's middle).
        bool titleAtBottom = false;
        bool showTitle = true;
        QString status;
        bool uploading = false;
    };

    explicit EkycIdCard(Args args, QWidget *parent = nullptr);
    void setArgs(Args args);
    [[nodiscard]] const Args &args() const { return m_args; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    void renderFailure();

    Args m_args;
    QImage m_local;
    ImageCloudStorage *m_stored = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_status = nullptr;
    /// Says that the stored picture could not be loaded, in its place.
    QLabel *m_failure = nullptr;
};

} // namespace tovra::ekyc
