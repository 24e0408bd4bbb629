/*
 * Shows an article's HTML in a text browser that takes its full height instead of scrolling, and
 * swaps pictures in as they arrive. The constructor sets the HTML, walks its fragments for image
 * sources and starts a fetch for each storage path found. Until a picture is there, loadResource()
 * answers with a placeholder. When it arrives, the image is registered with the document, the
 * layout is marked dirty and the height is fitted again.
 */
#include "features/magazine/ui/education_detail/education_article_page.h"

#include "core/launch.h"
#include "features/magazine/ui/education_detail/education_article_change_notifier.h"
#include "features/magazine/ui/magazine_style.h"
#include "widgets/images/network_image_loader.h"
#include "widgets/theme/palette.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QVBoxLayout>

namespace tovra::magazine {

namespace {

constexpr int kRing = 40;

/// A centred ring filled to `fraction`.
QImage loadingImage(double fraction)
{
    QImage image(kRing * 4, kRing + 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rectangle is the centre line of a 4 px pen, hence 36 px wide for a 40 px ring. In the
    // 160 px wide image it starts at x = 62, so the stroke covers 60 to 100.
    const QRectF ring((image.width() - kRing) / 2.0 + 2, 10, kRing - 4, kRing - 4);
    painter.setPen(QPen(QColor(palette::kTrack), 4));
    painter.drawEllipse(ring);
    painter.setPen(QPen(QColor(palette::kPrimary), 4, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, starting here at twelve o'clock, and a
    // negative span runs clockwise. The lower bound keeps a piece visible: fraction 0 draws 288
    // sixteenths, or 18 degrees.
    painter.drawArc(ring, 90 * 16, -int(360 * 16 * std::clamp(fraction, 0.05, 1.0)));
    return image;
}

const QString kArticleStyle = QStringLiteral(
    "body { margin: 0; } p, ul { font-size: 15px; color: %1; } "
    "table { border-collapse: collapse; } td, th { border: 0.5px solid %2; padding: 6px; } "
    "th { text-align: left; vertical-align: middle; }");

} // namespace

ArticleTextBrowser::ArticleTextBrowser(QString html, DownloadUrl downloadUrl, QWidget *parent)
    : QTextBrowser(parent), m_downloadUrl(std::move(downloadUrl))
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setOpenLinks(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    document()->setDocumentMargin(0);
    // The default style sheet applies only to HTML set after it, so this must stay above
    // setHtml().
    document()->setDefaultStyleSheet(
        kArticleStyle.arg(palette::css(palette::kTextInk), palette::css(palette::kDividerDark)));
    setHtml(html);
    // Every picture is replaced by one from the file storage.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString source = format.toImageFormat().name();
            const std::optional<QString> path = articleImagePath(source);
            // A path that occurs again is neither listed nor fetched a second time.
            if (path && !m_imagePaths.contains(*path)) {
                m_imagePaths.append(*path);
                launch(this, fetch(source, *path));
            }
        }
    }
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { fitHeight(); });
}

QVariant ArticleTextBrowser::loadResource(int type, const QUrl &name)
{
    // The base class is not called for other types, so a style sheet linked from the HTML is not
    // loaded.
    if (type != QTextDocument::ImageResource)
        return {};
    const auto it = m_images.constFind(name.toString());
    if (it != m_images.cend())
        return *it;
    // A source outside the storage's pictures shows nothing; a storage one its ring.
    if (!articleImagePath(name.toString()))
        return QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    return loadingImage(0);
}

QCoro::Task<> ArticleTextBrowser::fetch(QString source, QString path)
{
    if (!m_downloadUrl)
        co_return;
    const QPointer<ArticleTextBrowser> self(this);
    auto addressing = m_downloadUrl(std::move(path));
    const QString url = co_await std::move(addressing);
    // The page may have been closed while the address was being resolved.
    if (!self)
        co_return;
    ImageRequest request;
    request.url = url;
    request.maxWidth = 1080;
    NetworkImageLoader::shared().load(request, this, [this, source](const ImageResult &result) {
        if (!result.ok())
            return;
        // The width can still be 0 before the first layout, and scaling to 0 would give a null
        // image. Pictures are only shrunk: in 360 px of room, one 1080 px wide becomes 360, while
        // one of 200 stays as it is.
        const int room = std::max(1, width());
        QImage image = result.image;
        if (image.width() > room)
            image = image.scaledToWidth(room, Qt::SmoothTransformation);
        m_images.insert(source, image);
        // The document keeps the placeholder it was given and would not ask loadResource() again,
        // so the picture has to be registered under the same URL.
        document()->addResource(QTextDocument::ImageResource, QUrl(source), image);
        // The layout caches the picture's size: set the document again to lay it out anew.
        document()->markContentsDirty(0, document()->characterCount());
        fitHeight();
    });
}

void ArticleTextBrowser::fitHeight()
{
    document()->setTextWidth(viewport()->width());
    const int height = int(std::ceil(document()->size().height()));
    // Setting the height causes a resize event, which calls this method again. The comparison ends
    // that cycle once the height fits. Rounding up, such as 240.2 to 241, keeps the last line from
    // being cut.
    if (height != this->height()) {
        setFixedHeight(height);
        updateGeometry();
    }
}

QSize ArticleTextBrowser::sizeHint() const
{
    // The height is the document's own, and minimumSizeHint() returns the same, so a layout does
    // not plan for less than the whole text.
    return QSize(QTextBrowser::sizeHint().width(), int(std::ceil(document()->size().height())));
}

void ArticleTextBrowser::resizeEvent(QResizeEvent *event)
{
    // The base class goes first so that the viewport has its new width before the text is measured
    // against it.
    QTextBrowser::resizeEvent(event);
    fitHeight();
}

EducationArticlePage::EducationArticlePage(const EducationPage &page,
                                           ArticleTextBrowser::DownloadUrl downloadUrl,
                                           QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (!page.title.isEmpty())
        column->addWidget(magazineLabel(page.title, 18, 700, magazineTextColor(), this));
    if (!page.content.isEmpty()) {
        auto *content = new ArticleTextBrowser(page.content, std::move(downloadUrl), this);
        content->setObjectName(QStringLiteral("articleContent"));
        column->addWidget(content);
    }
}

} // namespace tovra::magazine
