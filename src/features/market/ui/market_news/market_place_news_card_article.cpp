/*
 * Builds one card of the news list from its Args and turns taps into callbacks. The constructor
 * puts the picture on the left and, beside it, an optional strip of ticker chips, the title, and a
 * line with host and age. Labels and picture let the mouse through, so a tap on them reaches the
 * card, while a chip is a button of its own. The content is set once; afterwards only the picture
 * changes, when its load succeeds.
 */
#include "features/market/ui/market_news/market_place_news_card_article.h"

#include "core/i18n.h"
#include "features/market/domain/market_tracking.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/layout/size_config.h"
#include "widgets/images/image_fit.h"
#include "widgets/images/network_image_loader.h"
#include "widgets/lists/sideways_strip.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QSvgWidget>
#include <QVBoxLayout>

#include <cmath>

namespace tovra::market {

namespace {

const QColor kDivider = QColor(palette::kDivider);
constexpr double kPictureRadius = 6;

/// The 56 x 56 picture: the article's image, or the brand icon while it loads or without one.
class NewsPicture final : public QWidget
{
public:
    // The icon is set before the load starts, so there is something to paint meanwhile. An empty
    // address and a failed load both return early and keep it.
    NewsPicture(const QString &url, QWidget *parent) : QWidget(parent)
    {
        setFixedSize(MarketPlaceNewsCardArticle::kPicture, MarketPlaceNewsCardArticle::kPicture);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_image = assetImage(QStringLiteral("marketplace/images/ic_tovra.png"));
        if (url.isEmpty())
            return;
        // Decoded for the square it fills, not for the article page's width.
        const int pixels =
            int(std::ceil(MarketPlaceNewsCardArticle::kPicture * devicePixelRatioF()));
        // At a pixel ratio of 1.25 the request is 56 * 1.25 = 70 pixels a side; rounding up keeps
        // a ratio such as 1.1 (61.6, so 62) from falling short of the square.
        NetworkImageLoader::shared().load({.url = url, .cover = QSize(pixels, pixels)}, this,
                                          [this](const ImageResult &result) {
                                              if (!result.ok())
                                                  return;
                                              m_image = result.image;
                                              m_loaded = true;
                                              update();
                                          });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kPictureRadius, kPictureRadius);
        QColor fill = ThemeModel::current().unselectedWidgetColor;
        // Scales the theme colour's own opacity instead of replacing it: 0.5 becomes 0.2.
        fill.setAlphaF(0.4f * fill.alphaF());
        painter.fillPath(shape, fill);
        // Set before any image is drawn, so that a picture reaching past the square loses the
        // excess and gets round corners.
        painter.setClipPath(shape);
        if (m_image.isNull())
            return;
        if (m_loaded) {
            // Covers the square without distortion: a 112 x 56 image keeps that size, its target
            // starts at (56 - 112) / 2 = -28, and the clip cuts 28 pixels from either side.
            const QSizeF scaled =
                QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
            const QRectF target(
                QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
            painter.drawImage(target, m_image);
        } else {
            painter.drawImage(QRectF(rect()).adjusted(8, 8, -8, -8), m_image);
        }
    }

private:
    QImage m_image;
    bool m_loaded = false;
};

// A button has one text colour, so the symbol is the button's own text and the change, in the
// stock's colour, is a label laid over it. No layout joins the two: the chip's width, the label's
// position and the 12 pixel left padding in the style sheet must change together.
QPushButton *tickerChip(const Stock &stock, QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    const QColor colour = stock.colorChangeNews();
    QColor tint = colour;
    tint.setAlphaF(0.1f);
    auto *chip = new QPushButton(parent);
    chip->setObjectName(QStringLiteral("newsChip_") + stock.symbol);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFlat(true);
    chip->setText(stock.symbol);
    auto *change = new QLabel(stock.textPriceChangePercent() + QStringLiteral("%"), chip);
    change->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = theme.bodyLarge.font();
    font.setWeight(QFont::DemiBold);
    QFont small = font;
    small.setPixelSize(12);
    chip->setFont(small);
    change->setFont(small);
    change->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    const int gap = int(SizeConfig::horizontalPadding() / 4);
    const QFontMetrics metrics(small);
    const int symbolWidth = metrics.horizontalAdvance(stock.symbol);
    const int changeWidth = metrics.horizontalAdvance(change->text());
    // With a symbol 24 wide, a gap of 4 and a change 36 wide, the chip is 12 + 24 + 4 + 36 + 12 =
    // 88 wide and the label starts at 40.
    chip->setFixedSize(12 + symbolWidth + gap + changeWidth + 12, metrics.height() + 8);
    // Comes after setFixedSize, since the radius is half the height just set. HexArgb carries the
    // tint's opacity of 0.1, which the plain colour name would drop.
    chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; "
                                       "border-radius: %2px; color: %3; text-align: left; "
                                       "padding-left: 12px; }")
                            .arg(tint.name(QColor::HexArgb))
                            .arg(chip->height() / 2)
                            .arg(theme.bodyLarge.color.name()));
    change->setGeometry(12 + symbolWidth + gap, 0, changeWidth + 2, chip->height());
    return chip;
}

} // namespace

MarketPlaceNewsCardArticle::MarketPlaceNewsCardArticle(Args args, QWidget *parent)
    : QAbstractButton(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("newsCard_") + m_args.article.id);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_args.article.title);
    const ThemeData &theme = ThemeModel::current();
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_args.onTap)
            m_args.onTap();
    });

    auto *card = new QVBoxLayout(this);
    card->setContentsMargins(0, 0, 0, 0);
    card->setSpacing(0);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(16, 0, 0, 0);
    row->setSpacing(0);
    auto *picture = new NewsPicture(m_args.article.imageUrl, this);
    row->addWidget(picture, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout();
    texts->setContentsMargins(16, 0, 16, 0);
    texts->setSpacing(8);
    // Without stocks there is no strip at all; taking its height from m_chips.front() below relies
    // on at least one chip. One is enough, as the chips share a font and so a height.
    if (!m_args.stocks.isEmpty()) {
        auto *strip = new QScrollArea(this);
        strip->setFrameShape(QFrame::NoFrame);
        strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->viewport()->setAutoFillBackground(false);
        strip->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
        auto *chips = new QWidget(strip);
        chips->setAutoFillBackground(false);
        auto *chipRow = new QHBoxLayout(chips);
        chipRow->setContentsMargins(0, 0, 16, 0);
        chipRow->setSpacing(int(SizeConfig::horizontalPadding() / 2));
        for (const Stock &stock : std::as_const(m_args.stocks)) {
            QPushButton *chip = tickerChip(stock, chips);
            // The stock is captured by value, so the handler does not depend on the loop's
            // reference. The tap is tracked even when no onStockTap was given.
            connect(chip, &QPushButton::clicked, this, [this, stock] {
                MarketTracking::trackPostTickerClick(m_args.article.id, stock.symbol);
                if (m_args.onStockTap)
                    m_args.onStockTap(stock);
            });
            chipRow->addWidget(chip);
            m_chips.append(chip);
        }
        // Takes up the spare width when the chips are narrower than the strip, so they stay at the
        // left.
        chipRow->addStretch(1);
        strip->setWidget(chips);
        strip->setWidgetResizable(true);
        makeSideways(strip);
        strip->setFixedHeight(m_chips.front()->height());
        texts->addWidget(strip);
    }

    auto *title = new QLabel(this);
    title->setObjectName(QStringLiteral("newsTitle"));
    title->setWordWrap(true);
    QFont titleFont = theme.titleSmall.font();
    titleFont.setWeight(QFont::Medium);
    title->setFont(titleFont);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QFontMetrics titleMetrics(titleFont);
    // Leaves room for two lines: a font height of 20 gives 24 a line and 48 in all, too little for
    // a third line of 20.
    const int lineHeight = int(titleMetrics.height() * 1.2);
    title->setMaximumHeight(lineHeight * 2);
    title->setText(m_args.article.title);
    // Lets the row decide the width, so a long title wraps instead of widening the card.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(title);

    auto *source = new QHBoxLayout();
    source->setSpacing(0);
    QFont meta = theme.bodySmall.font();
    meta.setPixelSize(11);
    meta.setWeight(QFont::Medium);
    const QString metaStyle =
        QStringLiteral("color: %1;").arg(theme.unselectedWidgetColor.name(QColor::HexArgb));
    auto *host = new QLabel(sourceHost(m_args.article.source), this);
    host->setObjectName(QStringLiteral("newsHost"));
    host->setFont(meta);
    host->setStyleSheet(metaStyle);
    source->addWidget(host);
    source->addSpacing(16);
    auto *clock =
        new QSvgWidget(assetsDir() + QStringLiteral("/marketplace/images/clock.svg"), this);
    clock->setFixedSize(12, 12);
    source->addWidget(clock);
    source->addSpacing(4);
    // Worked out once; the text does not advance while the card stands.
    auto *age =
        new QLabel(datetime_helper::formatDateDifferenceNow(m_args.article.timestamp), this);
    age->setObjectName(QStringLiteral("newsAge"));
    age->setFont(meta);
    age->setStyleSheet(metaStyle);
    age->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    source->addWidget(age, 1);
    texts->addLayout(source);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    card->addLayout(row);
    card->addSpacing(16 + 1 + 16); // the divider is painted in this room
    for (QLabel *label : {host, age})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    clock->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString MarketPlaceNewsCardArticle::sourceHost(const QUrl &source)
{
    return source.host().toLower();
}

void MarketPlaceNewsCardArticle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Must match the spacing of 33 added at the end of the constructor: in a card 120 high the
    // line is at 103, with 16 pixels free above it and 16 below.
    const int y = height() - 16 - 1;
    painter.fillRect(QRect(16, y, width() - 32, 1), kDivider);
}

} // namespace tovra::market
