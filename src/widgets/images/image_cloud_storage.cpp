/*
 * Turns a storage path into an address, loads the image and shows it, with a placeholder or a
 * crossed box in its absence. getUrl() starts a run and raises m_generation; the callbacks compare
 * their number with it and give up after a path change. A cached address that fails can lead
 * through buildImageFromNetwork() to one more showAddress() marked fresh, and a fresh one that
 * fails ends the run. Stage changes go through setStage(), which keeps the placeholder, layout and
 * painting in step.
 */
#include "widgets/images/image_cloud_storage.h"

#include "widgets/controls/control_style.h"
#include "widgets/images/image_fit.h"
#include "widgets/images/image_url_resolver.h"
#include "widgets/images/network_image_loader.h"

#include <QPainter>

namespace tovra {

namespace {
constexpr int kNeutralBoxWidth = 37;
} // namespace

ImageCloudStorage::ImageCloudStorage(Args args, QWidget *parent)
    : QWidget(parent)
    , m_path(std::move(args.path))
    , m_placeholder(args.placeholder)
    , m_width(args.width)
    , m_height(args.height)
{
    // As a child it is deleted with this widget; the QPointer turns null if it is deleted earlier.
    if (m_placeholder)
        m_placeholder->setParent(this);
    if (m_width)
        setFixedWidth(*m_width);
    if (m_height)
        setFixedHeight(*m_height);
    // Set before getUrl(), which moves straight to failed when the path is empty.
    setStage(Stage::noAddress);
    getUrl();
}

QSize ImageCloudStorage::sizeHint() const
{
    // The same box that paintEvent() draws for this case, so the two must change together.
    if (m_stage == Stage::failed && !m_placeholder)
        return {kNeutralBoxWidth, m_width.value_or(kNeutralBoxWidth)};
    // The loaded picture's own size plays no part: with neither a given size nor a placeholder the
    // hint is 0.
    return {m_width.value_or(m_placeholder ? m_placeholder->sizeHint().width() : 0),
            m_height.value_or(m_placeholder ? m_placeholder->sizeHint().height() : 0)};
}

void ImageCloudStorage::setPath(const QString &path)
{
    // The same path is ignored even after a failure, so setting it again is not a retry.
    if (path == m_path)
        return;
    m_path = path;
    // Absent means no address is known, which differs from the empty address that an empty path
    // gets.
    m_address.reset();
    m_image = QImage();
    m_failed = false;
    setStage(Stage::noAddress);
    getUrl();
}

void ImageCloudStorage::setStage(Stage stage)
{
    m_stage = stage;
    if (m_placeholder) {
        // Hidden only once the image shows, so it also stands there while loading and after a
        // failure.
        m_placeholder->setVisible(stage != Stage::shown);
        m_placeholder->setGeometry(rect());
    }
    // sizeHint() depends on the stage, so the layout has to ask again.
    updateGeometry();
    update();
}

void ImageCloudStorage::reportFailure()
{
    // Set before the signal, so a listener that calls hasFailed() gets true.
    m_failed = true;
    Q_EMIT loadFailed();
}

void ImageCloudStorage::getUrl()
{
    const int generation = ++m_generation;
    if (m_path.isEmpty()) {
        // No path gives no address to load: straight to the fallback, without asking anyone.
        m_address = QString();
        // Not reported as a failure: hasFailed() stays false and loadFailed() is not emitted.
        setStage(Stage::failed);
        return;
    }
    image_url_resolver::cloudUrl(
        m_path, this, [this, generation](const std::optional<QString> &url, bool fromCache) {
            if (generation != m_generation)
                return;
            // The stage stays noAddress here, so without a placeholder nothing is painted, not
            // even the crossed box.
            if (!url) {
                reportFailure(); // the address stays absent
                return;
            }
            // A cached address may be out of date, so it is passed as not fresh and may get a
            // second look-up if loading fails.
            showAddress(*url, !fromCache);
        });
}

void ImageCloudStorage::showAddress(const QString &url, bool fresh)
{
    m_address = url;
    setStage(Stage::loading);
    const int generation = m_generation;
    ImageRequest request{url, false, 0, {}};
    NetworkImageLoader::shared().load(request, this,
                                      [this, generation, fresh](const ImageResult &result) {
                                          if (generation != m_generation)
                                              return;
                                          if (result.ok()) {
                                              m_image = result.image;
                                              setStage(Stage::shown);
                                          } else if (fresh) {
                                              // The stage changes first, so a listener to
                                              // loadFailed() already sees failed.
                                              setStage(Stage::failed);
                                              reportFailure();
                                          } else {
                                              buildImageFromNetwork();
                                          }
                                      });
}

void ImageCloudStorage::buildImageFromNetwork()
{
    // The stored address failed: ask the storage for a fresh one, once per path in a run.
    if (!image_url_resolver::claimFreshLookup(QStringLiteral("path:") + m_path)) {
        setStage(Stage::failed);
        reportFailure();
        return;
    }
    const int generation = m_generation;
    image_url_resolver::cloudUrlFromNetwork(m_path, this,
                                            [this, generation](const std::optional<QString> &url) {
                                                if (generation != m_generation)
                                                    return;
                                                if (!url) {
                                                    setStage(Stage::failed);
                                                    reportFailure();
                                                    return;
                                                }
                                                // Marked fresh, so another failure ends the run
                                                // instead of coming back here.
                                                showAddress(*url, true);
                                            });
}

void ImageCloudStorage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout here places the placeholder, so it has to follow the widget's size by hand.
    if (m_placeholder)
        m_placeholder->setGeometry(rect());
}

void ImageCloudStorage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_stage == Stage::shown) {
        paintImageFit(painter, rect(), m_image, ImageFit::contain);
        return;
    }
    if (m_stage == Stage::failed && !m_placeholder) {
        const QRect neutral(0, 0, kNeutralBoxWidth, m_width.value_or(kNeutralBoxWidth));
        painter.fillRect(neutral, ctl::dividerColor());
        painter.setPen(QPen(ctl::unselectedControlColor(), 1));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so 37 is
        // drawn as 36 to keep the right and bottom edges inside.
        painter.drawRect(neutral.adjusted(0, 0, -1, -1));
        painter.drawLine(neutral.topLeft(), neutral.bottomRight());
        painter.drawLine(neutral.topRight(), neutral.bottomLeft());
    }
}

} // namespace tovra
