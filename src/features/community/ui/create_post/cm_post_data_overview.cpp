/*
 * Shows the attachment of a post being composed as a card, with a close button over its corner
 * where removal is allowed. The constructor looks at which alternative the post data holds and
 * builds the matching card. The image, GIF, order, watch list and room cards just display their
 * data, while the alert and AMA cards hold input fields that write into m_data and then pass the
 * whole value to m_onChange. The close button calls the same callback with nullopt, so the owner
 * hears of edits and removal through one channel.
 */
#include "features/community/ui/create_post/cm_post_data_overview.h"

#include "features/community/ui/newsfeed/cm_post_helpers.h"
#include "features/community/ui/widget/cm_shared_controls.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/tap_area.h"
#include "widgets/images/network_image_with_tovra_holder.h"
#include "widgets/theme/community_create_post_palette.h"
#include "widgets/theme/theme_model.h"

#include <QDateTimeEdit>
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

// The transparent background lets the card behind show through. A caller that wants its own
// background appends another declaration, which wins because it comes later in the sheet.
QLabel *overviewLabel(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style.styleSheet() + QStringLiteral("background: transparent;"));
    return label;
}

/// A picked picture, cover-fitted into its box with rounded corners and a hairline.
class PickedPicture final : public QWidget
{
public:
    // Decodes the file once and keeps the image, so repaints don't touch the disk. A file that
    // can't be read leaves m_image null, which paintEvent turns into a plain placeholder.
    PickedPicture(const QString &path, QWidget *parent) : QWidget(parent)
    {
        QImageReader reader(path);
        // Applies the orientation stored in the picture's metadata; without it, photos taken with
        // a turned camera would show sideways.
        reader.setAutoTransform(true);
        m_image = reader.read();
        setFixedHeight(200);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // A one-pixel pen is centred on its path, so the box is pulled in by half a pixel to keep
        // the border inside the widget. At a height of 200 the path runs from 0.5 to 199.5 and its
        // stroke covers 0 to 200.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath clip;
        clip.addRoundedRect(box, 8, 8);
        painter.save();
        painter.setClipPath(clip);
        if (m_image.isNull())
            painter.fillRect(box, QColor(editor_colors::kPlaceholder));
        else
            paintImageFit(painter, box, m_image, ImageFit::cover);
        // Drops the clip before the border is drawn; under the clip the outer half of the stroke
        // would be cut away.
        painter.restore();
        painter.setPen(QPen(QColor(editor_colors::kCardBorder), 1));
        painter.drawPath(clip);
    }

private:
    QImage m_image;
};

// Gives the text cards their common white frame. The sheet selects by object name so that the
// border stays on the frame and doesn't spread to the labels and fields inside it; renaming the
// returned widget would lose the frame.
QWidget *overviewCard(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("CmOverviewCard"));
    // Makes a plain QWidget paint the background and border its style sheet describes.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#CmOverviewCard { background: white; border: 1px solid %1; "
                                      "border-radius: 8px; }")
                           .arg(QColor(editor_colors::kCardBorder).name()));
    return box;
}

// Any side other than Sell reads as a buy, the same split orderCard uses for the chip's colour.
QString orderSideLabel(const buysell::Order &order)
{
    return order.orderBuySell == buysell::OrderBuySell::Sell ? QStringLiteral("Bán")
                                                             : QStringLiteral("Mua");
}

} // namespace

// Each test narrows what the data can be, and the last branch takes whatever is left as an AMA:
// amaCard reads it with std::get, which throws for another alternative. A new kind of post data
// therefore needs its own branch before that one. m_data is filled before a card is built, because
// the alert and AMA handlers work on the member and not on the argument.
CmPostDataOverview::CmPostDataOverview(CmUiPostData data, Change onChange, QWidget *parent)
    : QWidget(parent), m_data(std::move(data)), m_onChange(std::move(onChange))
{
    setObjectName(QStringLiteral("CmPostDataOverview"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(16, 12, 16, 16);
    QWidget *content = nullptr;
    bool removable = true;
    if (const MediaFile *file = cmUiPostImageFile(m_data)) {
        content = imageCard(*file);
    } else if (const auto *gif = std::get_if<CmUiGifData>(&m_data)) {
        content = gifCard(gif->gif);
    } else if (const auto *order = std::get_if<CmUiTransactionData>(&m_data)) {
        content = orderCard(order->order);
        // An order decides for itself whether it can be taken off the post, while a room card
        // stays for good.
        removable = order->removable;
    } else if (const auto *list = std::get_if<CmUiWatchListData>(&m_data)) {
        content = watchListCard(list->watchList);
    } else if (const auto *alert = std::get_if<CmUiAlertData>(&m_data)) {
        content = alertCard(*alert);
    } else if (const auto *room = std::get_if<CmUiRoomData>(&m_data)) {
        content = roomCard(room->room);
        removable = false;
    } else {
        content = amaCard();
    }
    grid->addWidget(content, 0, 0);
    if (removable) {
        // Removal is reported as nullopt and m_data is left as it was; taking the card off the
        // page is up to the receiver of the callback.
        auto *remove = new TapArea([this] { m_onChange(std::nullopt); }, this);
        remove->setObjectName(QStringLiteral("CmRemoveOverviewButton"));
        remove->setFixedSize(40, 40);
        remove->setCursor(Qt::PointingHandCursor);
        auto *icon = cmSvg(QStringLiteral("ic_overview_close.svg"), QSize(24, 24), remove);
        // A 24-pixel icon at offset 8 leaves 8 pixels on all sides of the 40-pixel tap area.
        icon->move(8, 8);
        // Lets clicks on the icon fall through to the tap area beneath it.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Shares cell (0, 0) with the content, so the button floats over the card's top right
        // corner and takes no room from it. It is created after the content and so stacks above
        // it.
        grid->addWidget(remove, 0, 0, Qt::AlignTop | Qt::AlignRight);
        m_remove = remove;
    }
}

QWidget *CmPostDataOverview::imageCard(const MediaFile &file)
{
    return new PickedPicture(file.path, this);
}

// Picture and badge share one grid cell, and the badge's holder is aligned to the bottom left. The
// holder's margins keep the badge 10 pixels from both edges without changing the badge's own
// padding.
QWidget *CmPostDataOverview::gifCard(const GifMedia &gif)
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *picture = new NetworkImageWithTovraHolder(gif.imageUrl, ImageFit::cover, 8, box);
    picture->setObjectName(QStringLiteral("CmGifOverview"));
    picture->setFixedHeight(kGifHeight);
    grid->addWidget(picture, 0, 0);
    auto *badgeHolder = new QWidget(box);
    auto *badgeRow = new QHBoxLayout(badgeHolder);
    badgeRow->setContentsMargins(10, 0, 0, 10);
    auto *badge =
        overviewLabel(QStringLiteral("GIF"), TextStyle{11, 700, 14, Qt::white}, badgeHolder);
    // Appends to the sheet overviewLabel has set, so the text style stays and the later background
    // replaces the transparent one.
    badge->setStyleSheet(badge->styleSheet() +
                         QStringLiteral("background: %1; border-radius: 4px; padding: 2px 6px;")
                             .arg(QColor(editor_colors::kGifBadge).name(QColor::HexArgb)));
    badgeRow->addWidget(badge);
    grid->addWidget(badgeHolder, 0, 0, Qt::AlignBottom | Qt::AlignLeft);
    return box;
}

QWidget *CmPostDataOverview::orderCard(const buysell::Order &order)
{
    QWidget *box = overviewCard(this);
    box->setObjectName(QStringLiteral("CmOverviewCard"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);
    auto *head = new QHBoxLayout();
    const bool sell = order.orderBuySell == buysell::OrderBuySell::Sell;
    auto *side = overviewLabel(orderSideLabel(order), TextStyle{12, 700, 16, Qt::white}, box);
    side->setStyleSheet(
        side->styleSheet() +
        QStringLiteral("background: %1; border-radius: 4px; padding: 2px 8px;")
            .arg(QColor(sell ? editor_colors::kOrderSell : editor_colors::kOrderBuy).name()));
    head->addWidget(side);
    head->addSpacing(8);
    head->addWidget(overviewLabel(order.stockSymbol,
                                  TextStyle{18, 700, 24, QColor(editor_colors::kName)}, box));
    head->addStretch();
    head->addWidget(
        overviewLabel(order.createdAt.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                      TextStyle{12, 400, 16, QColor(editor_colors::kMuted)}, box));
    column->addLayout(head);
    // An order with transactions shows the execution price of the first one, even when there are
    // several; one without any falls back to its quoted price.
    const qint64 price = order.transactions.isEmpty() ? order.quotedPrice
                                                      : order.transactions.first().executionPrice;
    auto *facts = new QHBoxLayout();
    facts->addWidget(overviewLabel(QStringLiteral("Giá khớp: ") + text_helper::formatDong(price),
                                   TextStyle{14, 400, 20, QColor(editor_colors::kText)}, box));
    facts->addStretch();
    // Shows what was filled, or the ordered quantity while nothing is. An order for 1000 with 300
    // filled shows 300; with 0 filled it shows 1000.
    facts->addWidget(
        overviewLabel(QStringLiteral("Khối lượng: ") +
                          text_helper::formatText(order.filledQuantity > 0 ? order.filledQuantity
                                                                           : order.quantity),
                      TextStyle{14, 400, 20, QColor(editor_colors::kText)}, box));
    column->addLayout(facts);
    return box;
}

QWidget *CmPostDataOverview::watchListCard(const watch_list::WatchList &list)
{
    QWidget *box = overviewCard(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(4);
    auto *head = new QHBoxLayout();
    // The icon is drawn as text in a label of its own. An empty one is skipped, so the name
    // doesn't start behind an empty label and its spacing.
    if (!list.icon.isEmpty())
        head->addWidget(
            overviewLabel(list.icon, TextStyle{20, 400, 24, QColor(editor_colors::kName)}, box));
    head->addWidget(
        overviewLabel(list.name, TextStyle{16, 700, 24, QColor(editor_colors::kName)}, box), 1);
    column->addLayout(head);
    column->addWidget(
        overviewLabel(QString::number(list.stocks.size()) + QStringLiteral(" Danh mục"),
                      TextStyle{12, 400, 16, QColor(editor_colors::kMuted)}, box));
    auto *symbols = overviewLabel(list.stocks.join(QStringLiteral(" · ")),
                                  TextStyle{14, 600, 20, QColor(editor_colors::kActive)}, box);
    // Lets a long list of symbols run over several lines instead of widening the card.
    symbols->setWordWrap(true);
    column->addWidget(symbols);
    return box;
}

// Builds the card with the two editable prices. The fields report through handlers that store the
// price in m_data and pass the whole post data on, so both prices travel together whichever one
// was edited.
QWidget *CmPostDataOverview::alertCard(const CmUiAlertData &alert)
{
    QWidget *box = overviewCard(this);
    auto *column = new QVBoxLayout(box);
    // No margins here, so that the divider reaches both edges; the head and the price rows bring
    // their own 16 pixels.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *head = new QWidget(box);
    auto *headRow = new QVBoxLayout(head);
    headRow->setContentsMargins(16, 14, 16, 14);
    headRow->setSpacing(0);
    headRow->addWidget(overviewLabel(QStringLiteral("Khuyến nghị"),
                                     TextStyle{12, 400, 16, QColor(editor_colors::kMuted)}, head));
    headRow->addWidget(overviewLabel(alert.stockSymbol,
                                     TextStyle{18, 700, 24, QColor(editor_colors::kName)}, head));
    column->addWidget(head);
    column->addWidget(new CmFullWidthDivider(1, QColor(editor_colors::kCardBorder), box));
    const auto row = [&](const QString &label, QLineEdit *field, int bottom) {
        auto *line = new QHBoxLayout();
        line->setContentsMargins(16, 12, 16, bottom);
        line->addWidget(
            overviewLabel(label, TextStyle{14, 400, 20, QColor(editor_colors::kName)}, box));
        line->addWidget(field, 1);
        column->addLayout(line);
    };
    // Makes the handler for one of the two prices: true selects the target, false the cut-loss.
    const auto report = [this](bool target) {
        return [this, target](std::optional<qint64> price) {
            // Looks the alert up again in m_data at each edit and doesn't hold on to the reference
            // passed to alertCard. If the variant held something else, the edit would be dropped.
            auto *alert = std::get_if<CmUiAlertData>(&m_data);
            if (!alert)
                return;
            (target ? alert->targetPrice : alert->cutLossPrice) = price;
            m_onChange(m_data);
        };
    };
    m_target =
        priceField(QStringLiteral("Điền mức giá mục tiêu"), alert.targetPrice, report(true), box);
    m_target->setObjectName(QStringLiteral("CmAlertTargetPrice"));
    m_cutLoss =
        priceField(QStringLiteral("Điền mức giá cắt lỗ"), alert.cutLossPrice, report(false), box);
    m_cutLoss->setObjectName(QStringLiteral("CmAlertCutLossPrice"));
    row(QStringLiteral("Giá mục tiêu"), m_target, 0);
    row(QStringLiteral("Giá cắt lỗ"), m_cutLoss, 14);
    return box;
}

// Turns typed text into a price, or nullopt when the input has to be refused. Everything but
// digits is skipped, so formatted text can be fed back in: "25.0001" gives 250001. Of the previous
// text it matters only whether it was empty.
std::optional<qint64> CmPostDataOverview::acceptPrice(const QString &previous, const QString &typed)
{
    QString digits;
    for (const QChar c : typed)
        if (c.isDigit())
            digits += c;
    if (digits.isEmpty())
        return std::nullopt;
    // Refuses a lone 0 in an empty field. Zero in other forms, such as 00, parses to 0 and is
    // caught by the lower bound below.
    if (previous.isEmpty() && digits == u"0")
        return std::nullopt;
    bool ok = false;
    // A number too long for 64 bits clears ok and is refused like one above kMaxPrice.
    const qint64 amount = digits.toLongLong(&ok);
    if (!ok || amount > kMaxPrice || amount <= 0)
        return std::nullopt;
    return amount;
}

// A price field that reformats itself while the user types and restores its last good text when
// the input is refused. report gets the new amount, or nullopt once the field is cleared; a
// refused edit isn't reported.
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
    // The last accepted text, kept on the heap so that the handler can update it from one edit to
    // the next.
    auto shown = std::make_shared<QString>(field->text());
    // textEdited fires for the user's edits and not for setText, so the handler can rewrite the
    // field without calling itself.
    QObject::connect(field, &QLineEdit::textEdited, field,
                     [field, shown, report = std::move(report)](const QString &typed) {
                         QString digits;
                         for (const QChar c : typed)
                             if (c.isDigit())
                                 digits += c;
                         // Must come before acceptPrice, which returns nullopt both for no digits
                         // and for a refused number. Here clearing is a valid edit that gets
                         // reported, while a refusal puts the old text back.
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
                         // Puts the caret before the last character of the formatted text, so the
                         // next digit goes in ahead of it. The caret lands there even after an
                         // edit in the middle of the number.
                         field->setCursorPosition(int(text.size()) - 1);
                         *shown = text;
                         report(amount);
                     });
    return field;
}

QWidget *CmPostDataOverview::roomCard(const CmRoomBasics &room)
{
    QWidget *box = overviewCard(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 14, 16, 14);
    column->addWidget(
        overviewLabel(room.name, TextStyle{16, 700, 24, QColor(editor_colors::kName)}, box));
    column->addWidget(
        overviewLabel(text_helper::formatText(room.memberCount) + QStringLiteral(" thành viên"),
                      TextStyle{12, 400, 16, QColor(editor_colors::kMuted)}, box));
    return box;
}

// Writes the default session into m_data before the editors are made, so they start from the same
// values that report stores later. Data that arrives with a start time must have an end time as
// well, since both are dereferenced below.
QWidget *CmPostDataOverview::amaCard()
{
    QWidget *box = overviewCard(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    column->addWidget(overviewLabel(QStringLiteral("Hỏi/đáp"),
                                    TextStyle{16, 700, 24, QColor(editor_colors::kName)}, box));
    auto &ama = std::get<CmUiAmaData>(m_data);
    // A new session starts tomorrow evening and lasts an hour until the owner changes it.
    if (!ama.startTime) {
        // For a post composed on 5 March, the session runs from 20:00 to 21:00 on 6 March.
        const QDateTime start(QDate::currentDate().addDays(1), QTime(20, 0));
        ama.date = start.date();
        ama.startTime = start;
        ama.endTime = start.addSecs(3600);
    }
    auto *topic = new QLineEdit(ama.topic.value_or(QString()), box);
    topic->setObjectName(QStringLiteral("CmAmaTopic"));
    topic->setPlaceholderText(QStringLiteral("Chủ đề buổi hỏi đáp"));
    topic->setFont(TextStyle{14, 400, 20, QColor(editor_colors::kText)}.font());
    column->addWidget(topic);
    const auto timeRow = [&](const QString &label, const QDateTime &value) {
        auto *line = new QHBoxLayout();
        line->addWidget(
            overviewLabel(label, TextStyle{14, 400, 20, QColor(editor_colors::kName)}, box), 1);
        auto *edit = new QDateTimeEdit(value, box);
        edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
        edit->setCalendarPopup(true);
        line->addWidget(edit);
        column->addLayout(line);
        return edit;
    };
    QDateTimeEdit *start = timeRow(QStringLiteral("Bắt đầu"), *ama.startTime);
    QDateTimeEdit *finish = timeRow(QStringLiteral("Kết thúc"), *ama.endTime);
    // Reads all the fields again at any edit, so m_data never mixes old and new values. date has
    // no field of its own and follows the start.
    const auto report = [this, topic, start, finish] {
        auto &edited = std::get<CmUiAmaData>(m_data);
        const QString text = topic->text();
        // A topic of nothing but spaces counts as none; any other is stored as typed, outer spaces
        // included.
        edited.topic = text.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(text);
        edited.date = start->dateTime().date();
        edited.startTime = start->dateTime();
        edited.endTime = finish->dateTime();
        m_onChange(m_data);
    };
    // Connected after the editors have their first values, so building the card doesn't call
    // m_onChange. With box as context, the connections end together with the fields the handler
    // points to.
    connect(topic, &QLineEdit::textEdited, box, report);
    connect(start, &QDateTimeEdit::dateTimeChanged, box, report);
    connect(finish, &QDateTimeEdit::dateTimeChanged, box, report);
    return box;
}

} // namespace tovra::community
