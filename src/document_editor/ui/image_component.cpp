/*
 * Loads a picture from a URL and shows it centred, no larger than its own size, under a selection
 * overlay. The picture widget sits in a box, the box in a selectable wrapper, and the wrapper
 * fills the component. setArgs feeds the URL to the picture and the selection to the wrapper, and
 * height questions go down through the wrapper.
 */
#include "document_editor/ui/image_component.h"

#include "document_editor/ui/box_component.h"
#include "document_editor/ui/selectable_box.h"
#include "widgets/images/network_image_loader.h"

#include <QPainter>
#include <QResizeEvent>

namespace tovra::document_editor {

namespace {

// Height-to-width ratio of the place an image holds while it loads.
constexpr double kLoadingAspect = 9.0 / 16.0;

class NetworkPicture final : public QWidget
{
public:
    explicit NetworkPicture(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setUrl(const QString &url)
    {
        // Setting other arguments with the same URL keeps the loaded image and starts no new
        // request.
        if (url == m_url)
            return;
        m_url = url;
        m_image = QImage();
        if (url.isEmpty())
            return;
        NetworkImageLoader::shared().load(ImageRequest{url}, this,
                                          [this](const ImageResult &result) {
                                              m_image = result.image;
                                              // The height changes from the loading ratio to that
                                              // of the image, so the geometry is announced as well
                                              // as the repaint.
                                              updateGeometry();
                                              update();
                                          });
    }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        // A width of 320 holds a place 180 high while nothing is loaded. The width test also keeps
        // the division below from dividing by zero.
        if (m_image.isNull() || m_image.width() == 0)
            return int(width * kLoadingAspect);
        // A 400 by 300 image gets 150 at width 200, but stays at 300 at width 800 because it is
        // not enlarged.
        return std::min(m_image.height(), int(double(width) * m_image.height() / m_image.width()));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_image.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), fitted.boundedTo(m_image.size()));
        target.moveCenter(rect().center());
        painter.drawImage(target, m_image);
    }

private:
    QString m_url;
    QImage m_image;
};

} // namespace

ImageComponent::ImageComponent(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_picture(new NetworkPicture(nullptr))
    , m_box(new BoxComponent(m_picture))
    , m_selectable(new SelectableBox(m_box, this))
{
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The argument is taken by value, so m_args is copied before setArgs moves it back.
    setArgs(m_args);
}

void ImageComponent::setArgs(Args args)
{
    m_args = std::move(args);
    static_cast<NetworkPicture *>(m_picture)->setUrl(m_args.imageUrl);
    m_selectable->setSelection(m_args.selection, m_args.selectionColor);
}

int ImageComponent::heightForWidth(int width) const
{
    return m_selectable->heightForWidth(width);
}

QSize ImageComponent::sizeHint() const
{
    const int w = width() > 0 ? width() : 200;
    return QSize(w, heightForWidth(w));
}

void ImageComponent::resizeEvent(QResizeEvent *event)
{
    m_selectable->setGeometry(QRect(QPoint(0, 0), event->size()));
}

} // namespace tovra::document_editor
