/*
 * Builds the card that previews what is attached to a post, choosing it by the kind held in
 * `m_data`. The constructor lays the card and, where removal is allowed, a close button in one
 * grid cell, so the button floats above the card. `m_data` is the working copy: the alert's price
 * fields and the AMA card write their edits into it and then pass the whole value to `m_onChange`.
 * Removal goes through the same callback as an empty optional and leaves `m_data` as it was. A
 * price edit runs from the field through `acceptPrice`, is reformatted in place, and only then is
 * reported.
 */
#include "features/community/editor/ui/create_post/cm_post_data_overview.h"

#include "core/i18n.h"
#include "features/community/community_hooks.h"
#include "features/community/editor/ui/create_post/cm_ama_view_create.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/newsfeed/media/cm_media_views.h"
#include "features/community/feed/ui/newsfeed/media/cm_order_cards.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/live_stock/kit/live_stock_aware.h"
#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/tap_area.h"
#include "widgets/images/network_image_with_tovra_holder.h"
#include "widgets/theme/community_create_post_palette.h"
#include "widgets/theme/theme_model.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tovra::community {

namespace {

namespace editor_colors = palette::community_create_post;

QLabel *overviewLabel(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The later declaration lets the card's own colour show behind the text, and callers can
    // append another background after it.
    label->setStyleSheet(style.styleSheet() + QStringLiteral("background: transparent;"));
    return label;
}

/// A picked picture, cover-fitted into its box with rounded corners and a hairline.
class PickedPicture final : public QWidget
{
public:
    // Reads the file at once, in the constructor. If it cannot be read, `m_image` stays null and
    // the paint falls back to a plain fill.
    PickedPicture(const QString &path, QWidget *parent) : QWidget(parent)
    {
        QImageReader reader(path);
        // Applies the orientation stored in the file, so a photo taken with the camera turned is
        // shown upright.
        reader.setAutoTransform(true);
        // Decoded no wider than the window: a camera's full size is not kept for a preview.
        const QSize full = reader.size();
        // A 4000x3000 picture in a 400 wide window is decoded at 400x300: the height passed to
        // `scaled` is the full one, so the width is what limits it. When the size cannot be told
        // beforehand, or the window's width is not known yet, the picture is read at full size.
        const int widest = qRound(SizeConfig::screenWidth());
        if (full.isValid() && widest > 0 && full.width() > widest)
            reader.setScaledSize(full.scaled(widest, full.height(), Qt::KeepAspectRatio));
        m_image = reader.read();
        setFixedHeight(200);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Half a pixel in on each side, so the one pixel line runs along pixel centres and is not
        // cut at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath clip;
        clip.addRoundedRect(box, 8, 8);
        // The clip applies to the picture only. With it still set, the border drawn afterwards
        // would lose the outer half of its line.
        painter.save();
        painter.setClipPath(clip);
        if (m_image.isNull())
            painter.fillRect(box, QColor(editor_colors::kPlaceholder));
        else
            paintImageFit(painter, box, m_image, ImageFit::cover);
        painter.restore();
        painter.setPen(QPen(QColor(editor_colors::kCardBorder), 1));
        painter.drawPath(clip);
    }

private:
    QImage m_image;
};

} // namespace

// Takes over the attachment and builds its card once. The card functions get references into
// `m_data`, so the member has to be set before they run.
CmPostDataOverview::CmPostDataOverview(CmUiPostData data, Change onChange,
                                       NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_onChange(std::move(onChange))
    , m_navigation(navigation)
{
    setObjectName(QStringLiteral("CmPostDataOverview"));
    // As tall as its card: the editor's page below takes the rest.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    QWidget *content = nullptr;
    bool removable = true;
    // The button sits on the card's corner, or inside a picture's.
    int inset = 0;
    // Exactly one branch sets `content`; the branches also settle whether the card can be removed
    // and how far in the button sits.
    if (const MediaFile *file = cmUiPostImageFile(m_data)) {
        content = imageCard(*file);
        inset = 16;
    } else if (const auto *gif = std::get_if<CmUiGifData>(&m_data)) {
        content = gifCard(gif->gif);
        inset = 16;
    } else if (const auto *order = std::get_if<CmUiTransactionData>(&m_data)) {
        content = orderCard(order->order);
        removable = order->removable;
    } else if (const auto *list = std::get_if<CmUiWatchListData>(&m_data)) {
        content = watchListCard(list->watchList);
    } else if (const auto *alert = std::get_if<CmUiAlertData>(&m_data)) {
        content = alertCard(*alert);
    } else if (const auto *room = std::get_if<CmUiRoomData>(&m_data)) {
        content = roomCard(room->room);
        removable = false;
    } else {
        // What is left is taken to be an AMA: `amaCard` uses `std::get`, which throws for another
        // kind. A new kind of attachment needs its own branch above this one.
        content = amaCard();
    }
    // The 16 pixel frame leaves room for the button to overlap the card's corner. The button is 40
    // wide and high, so with no inset its centre lies 20 from the top and right, 4 inside the
    // corner. With an inset of 16 its edges meet the picture's edges and it lies wholly inside.
    auto *framed = new QWidget(this);
    auto *frame = new QVBoxLayout(framed);
    frame->setContentsMargins(16, 16, 16, 16);
    frame->addWidget(content);
    grid->addWidget(framed, 0, 0);
    if (removable) {
        // Shares cell 0,0 with the frame and is created after it, which stacks it on top. Created
        // earlier, it would lie under the card and get no taps.
        auto *corner = new QWidget(this);
        auto *cornerLayout = new QVBoxLayout(corner);
        cornerLayout->setContentsMargins(0, inset, inset, 0);
        auto *remove = new TapArea([this] { m_onChange(std::nullopt); }, corner);
        cornerLayout->addWidget(remove);
        remove->setObjectName(QStringLiteral("CmRemoveOverviewButton"));
        remove->setFixedSize(40, 40);
        remove->setCursor(Qt::PointingHandCursor);
        auto *icon = cmSvg(QStringLiteral("ic_overview_close.svg"), QSize(24, 24), remove);
        icon->move(8, 8);
        // Lets a tap on the icon through to the button below it.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        grid->addWidget(corner, 0, 0, Qt::AlignTop | Qt::AlignRight);
        m_remove = remove;
    }
}

QWidget *CmPostDataOverview::imageCard(const MediaFile &file)
{
    return new PickedPicture(file.path, this);
}

QWidget *CmPostDataOverview::gifCard(const GifMedia &gif)
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *picture = new NetworkImageWithTovraHolder(gif.imageUrl, ImageFit::cover, 8, box);
    picture->setObjectName(QStringLiteral("CmGifOverview"));
    picture->setFixedHeight(kGifHeight);
    grid->addWidget(picture, 0, 0);
    // Laid over the picture in the same cell; the holder's margins keep the badge 10 pixels off
    // the left and bottom edges.
    auto *badgeHolder = new QWidget(box);
    auto *badgeRow = new QHBoxLayout(badgeHolder);
    badgeRow->setContentsMargins(10, 0, 0, 10);
    auto *badge =
        overviewLabel(QStringLiteral("GIF"), TextStyle{11, 700, 14, Qt::white}, badgeHolder);
    // The appended background comes after the transparent one from `overviewLabel` and so wins.
    // `HexArgb` keeps the colour's alpha, which the default name would drop.
    badge->setStyleSheet(badge->styleSheet() +
                         QStringLiteral("background: %1; border-radius: 4px; padding: 2px 6px;")
                             .arg(QColor(editor_colors::kGifBadge).name(QColor::HexArgb)));
    badgeRow->addWidget(badge);
    grid->addWidget(badgeHolder, 0, 0, Qt::AlignBottom | Qt::AlignLeft);
    return box;
}

QWidget *CmPostDataOverview::orderCard(const buysell::Order &order)
{
    return CmTransactionOverview::createPost(order, this);
}

QWidget *CmPostDataOverview::watchListCard(const watch_list::WatchList &list)
{
    // The editor's card leads nowhere.
    return new CmWatchListOverview(list, {}, this);
}

QWidget *CmPostDataOverview::alertCard(const CmUiAlertData &alert)
{
    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("CmAlertOverviewCreate"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Only the head follows the quote: the price fields keep their text and focus.
    const QString symbol = alert.stockSymbol;
    // Builds the head for one quote and recolours the whole card to match, the part with the price
    // fields included. It captures the card and symbol by value because it can be called after
    // `alertCard` has returned. The quote may be null.
    const auto head = [card, symbol](QWidget *, const market::Stock *quote) -> QWidget * {
        const CmAlertLook look = cmAlertLook(quote);
        cmApplyAlertBackground(card, look);
        auto *box = new QWidget();
        auto *rows = new QVBoxLayout(box);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        QWidget *top = cmAlertHead(symbol, quote, look, box);
        top->setContentsMargins(16, 14, 16, 14);
        rows->addWidget(top);
        rows->addWidget(new CmFullWidthDivider(1, look.divider, box));
        return box;
    };
    // Without a source of live prices the head is built once, with no quote.
    const auto &livePrices = communityFeedHooks().livePrices;
    if (livePrices)
        column->addWidget(new live_stock::LiveStockAware(livePrices(), symbol, head, card));
    else
        column->addWidget(head(card, nullptr));
    // Each row brings 12 pixels above itself, so the first passes no bottom margin and the last
    // passes 14 to close the card.
    const auto row = [&](const QString &label, QLineEdit *field, int bottom) {
        auto *line = new QHBoxLayout();
        line->setContentsMargins(16, 12, 16, bottom);
        line->addWidget(
            overviewLabel(label, TextStyle{14, 400, 20, QColor(editor_colors::kName)}, card));
        line->addWidget(field, 1);
        column->addLayout(line);
    };
    // Makes the callback for one of the two prices. It looks the alert up in `m_data` on each call
    // and changes only its own price, so the value passed on carries the other price as last
    // entered.
    const auto report = [this](bool target) {
        return [this, target](std::optional<qint64> price) {
            auto *alert = std::get_if<CmUiAlertData>(&m_data);
            if (!alert)
                return;
            (target ? alert->targetPrice : alert->cutLossPrice) = price;
            m_onChange(m_data);
        };
    };
    m_target = priceField(i18n(QStringLiteral("cm_editor_target_price_hint")), alert.targetPrice,
                          report(true), card);
    m_target->setObjectName(QStringLiteral("CmAlertTargetPrice"));
    m_cutLoss = priceField(i18n(QStringLiteral("cm_editor_cut_loss_hint")), alert.cutLossPrice,
                           report(false), card);
    m_cutLoss->setObjectName(QStringLiteral("CmAlertCutLossPrice"));
    row(i18n(QStringLiteral("cm_alert_target")), m_target, 0);
    row(i18n(QStringLiteral("cm_alert_cut_loss")), m_cutLoss, 14);
    return card;
}

// Strips everything but digits, so the separators of a formatted amount do no harm: "1.000" reads
// as 1000. A lone "0" gives none, as does 100000000001, one above the bound. None stands both for
// no digits and for a refused number, so a caller that treats them differently must check for
// digits first.
std::optional<qint64> CmPostDataOverview::acceptPrice(const QString &previous, const QString &typed)
{
    QString digits;
    for (const QChar c : typed)
        if (c.isDigit())
            digits += c;
    if (digits.isEmpty())
        return std::nullopt;
    if (previous.isEmpty() && digits == u"0")
        return std::nullopt;
    // `ok` turns false when the digits do not fit 64 bits, so a very long paste is refused and
    // does not wrap around.
    bool ok = false;
    const qint64 amount = digits.toLongLong(&ok);
    if (!ok || amount > kMaxPrice || amount <= 0)
        return std::nullopt;
    return amount;
}

// Makes a field that reformats itself on every edit. `report` gets the new amount, or none once
// the field is cleared; a refused edit restores the text and reports nothing.
QLineEdit *CmPostDataOverview::priceField(const QString &hint, std::optional<qint64> value,
                                          std::function<void(std::optional<qint64>)> report,
                                          QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setPlaceholderText(hint);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFrame(false);
    field->setFont(TextStyle{14, 600, 20, QColor(editor_colors::kName)}.font());
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; }")
                             .arg(QColor(editor_colors::kName).name()));
    if (value)
        field->setText(text_helper::formatDong(*value));
    // The last accepted text, against which the next edit is judged. It is shared because the
    // handler's own captures are const.
    auto shown = std::make_shared<QString>(field->text());
    // `textEdited` fires for the user's edits only, so the `setText` calls inside the handler do
    // not start it again.
    QObject::connect(field, &QLineEdit::textEdited, field,
                     [field, shown, report = std::move(report)](const QString &typed) {
                         QString digits;
                         for (const QChar c : typed)
                             if (c.isDigit())
                                 digits += c;
                         // Must come before `acceptPrice`, whose empty answer would put the old
                         // text back, and the user could never clear the field.
                         if (digits.isEmpty()) {
                             field->setText(QString());
                             *shown = QString();
                             report(std::nullopt);
                             return;
                         }
                         const auto amount = acceptPrice(*shown, typed);
                         if (!amount) {
                             field->setText(*shown);
                             return;
                         }
                         const QString text = text_helper::formatDong(*amount);
                         field->setText(text);
                         // Leaves the cursor before the last character of the formatted text, so
                         // the next digit goes in ahead of it.
                         field->setCursorPosition(int(text.size()) - 1);
                         *shown = text;
                         report(amount);
                     });
    return field;
}

QWidget *CmPostDataOverview::roomCard(const CmRoomBasics &room)
{
    return new CmRoomOverviewCreate(room, this);
}

QWidget *CmPostDataOverview::amaCard()
{
    auto *card = new CmAmaViewCreate(
        std::get<CmUiAmaData>(m_data), m_navigation,
        [this](const CmUiAmaData &ama) {
            // Stored before it is reported, so `data()` already agrees with what the callback
            // receives.
            m_data = ama;
            m_onChange(m_data);
        },
        this);
    return card;
}

} // namespace tovra::community
