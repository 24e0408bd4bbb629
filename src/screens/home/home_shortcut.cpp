/*
 * Paints one shortcut cell by hand: a rounded box with an icon, a label under it, and a small mark
 * at the box's top right corner. The setters only store a value and ask for a repaint; paintEvent
 * works out the layout again from the arguments, the theme and the current size. markText()
 * decides which mark wins, and painting ends early when there is none.
 */
#include "screens/home/home_shortcut.h"

#include "core/i18n.h"
#include "shared/text/color_helper.h"
#include "widgets/images/image_file.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tovra::screens {

namespace {

constexpr int kBox = 48;
constexpr int kIcon = 28;
constexpr int kRadius = 12;
constexpr int kLabelFloorPixels = 9;
constexpr int kLabelMargin = 2;
const QColor kBadgeRed(0xFF, 0x3B, 0x30);

} // namespace

HomeShortcut::HomeShortcut(Args args, QWidget *parent)
    : QAbstractButton(parent)
    , m_args(std::move(args))
    , m_icon(iconFromFile(assetsDir() + QLatin1Char('/') + m_args.icon))
{
    // The painting and labelFont() read m_args.label, so a later setText() alone would not change
    // the label drawn.
    setText(m_args.label);
    setAccessibleName(m_args.label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void HomeShortcut::setBadgeNumber(int number)
{
    // Zero takes the count away and lets the "new" mark or the rate show instead.
    m_args.badgeNumber = number;
    update();
}

void HomeShortcut::setRateChip(const QString &text)
{
    m_args.rateChip = text;
    update();
}

QString HomeShortcut::markText() const
{
    // A count other than zero wins, then "new", then the rate. With a count of 0 and a rate of
    // "5%" the mark is "5%"; with a count of 3 it is "3".
    if (m_args.badgeNumber && *m_args.badgeNumber != 0)
        return QString::number(*m_args.badgeNumber);
    if (m_args.isNew)
        return QStringLiteral("new");
    return m_args.rateChip.value_or(QString());
}

QFont HomeShortcut::labelFont() const
{
    QFont font = ThemeModel::current().bodySmall.font();
    const int room = width() - 2 * kLabelMargin;
    // Shrinks one pixel at a time until the label fits or reaches 9 pixels; paintEvent cuts what
    // is still too wide with an ellipsis. A cell 72 wide leaves 72 - 4 = 68 for the text.
    while (font.pixelSize() > kLabelFloorPixels &&
           QFontMetrics(font).horizontalAdvance(m_args.label) > room)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QSize HomeShortcut::sizeHint() const
{
    // 72 by 76: the box ends at 4 + 48 = 52 and the label starts at 56, which leaves it 20 pixels.
    return {kBox + 24, kBox + 28};
}

void HomeShortcut::paintEvent(QPaintEvent *)
{
    const ThemeData &theme = ThemeModel::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - kBox) / 2.0, 4, kBox, kBox);
    QPainterPath boxPath;
    boxPath.addRoundedRect(box, kRadius, kRadius);
    if (m_args.isDailyChallenge) {
        QLinearGradient violet(box.topLeft(), box.bottomRight());
        violet.setColorAt(0, QColor(palette::kVioletLight));
        violet.setColorAt(1, QColor(palette::kVioletDeep));
        painter.fillPath(boxPath, violet);
    } else {
        painter.fillPath(boxPath, ColorParsing::lighten(theme.primaryColor, 0.47));
    }
    // Laid over the box before the icon is drawn, so the press tints only the background.
    if (isDown())
        painter.fillPath(boxPath, theme.highlightColor);

    const QRectF iconRect(box.center().x() - kIcon / 2.0, box.center().y() - kIcon / 2.0, kIcon,
                          kIcon);
    const QPixmap icon = m_icon.pixmap(QSize(kIcon, kIcon), devicePixelRatioF());
    if (m_args.isDailyChallenge) {
        QPainterPath circle;
        circle.addEllipse(iconRect);
        // Without the restore below, the round clip would also cut off the label and the mark.
        painter.save();
        painter.setClipPath(circle);
        painter.drawPixmap(iconRect.toRect(), icon);
        painter.restore();
    } else {
        painter.drawPixmap(iconRect.toRect(), icon);
    }

    const QFont label = labelFont();
    painter.setFont(label);
    painter.setPen(theme.bodySmall.color);
    const int room = width() - 2 * kLabelMargin;
    painter.drawText(QRectF(kLabelMargin, box.bottom() + 4, room, height() - box.bottom() - 4),
                     Qt::AlignHCenter | Qt::AlignTop,
                     QFontMetrics(label).elidedText(m_args.label, Qt::ElideRight, room));

    const QString mark = markText();
    if (mark.isEmpty())
        return;
    // Same order as in markText(): the picture stands in for the word "new" only when no count is
    // shown.
    if (m_args.isNew && !(m_args.badgeNumber && *m_args.badgeNumber)) {
        const QRectF newRect(box.right() - 14, box.top() - 6, 24, 14);
        painter.drawPixmap(newRect.toRect(),
                           QIcon(assetsDir() + QStringLiteral("/icons/stock/ic_new.svg"))
                               .pixmap(newRect.size().toSize(), devicePixelRatioF()));
        return;
    }
    QFont font = theme.labelSmall.font();
    font.setPixelSize(10);
    painter.setFont(font);
    const int textWidth = painter.fontMetrics().horizontalAdvance(mark);
    // At least as wide as its height of 16, so with the radius of 8 a single narrow digit sits in
    // a circle. Text 20 wide gives a chip of 28, half of it on each side of the box's right edge.
    const qreal chipWidth = std::max<qreal>(16, textWidth + 8);
    const QRectF chip(box.right() - chipWidth / 2, box.top() - 6, chipWidth, 16);
    QPainterPath chipPath;
    chipPath.addRoundedRect(chip, 8, 8);
    painter.fillPath(chipPath, kBadgeRed);
    painter.setPen(Qt::white);
    painter.drawText(chip, Qt::AlignCenter, mark);
}

} // namespace tovra::screens
