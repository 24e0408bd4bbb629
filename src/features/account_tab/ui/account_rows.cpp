/*
 * Builds the account area's list rows and the bands between them as plain widgets. Both row makers
 * fill a TapArea with labels from inkLabel and iconLabel, which let the mouse through so that a
 * tap anywhere reaches the row. The finished row then passes through divided, which may wrap it in
 * a box with a line below. What they return is therefore either the row or that box, and the row
 * itself is found by its object name.
 */
#include "features/account_tab/ui/account_rows.h"

#include "core/i18n.h"
#include "features/account_tab/ui/account_view_model.h"
#include "widgets/controls/tap_area.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tovra::account_tab {

namespace {

QLabel *inkLabel(const QString &text, const TextStyle &style, const QColor &color)
{
    auto *label = new QLabel(text);
    label->setFont(style.font());
    QPalette ink = label->palette();
    ink.setColor(QPalette::WindowText, color);
    label->setPalette(ink);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A valid tint recolours the icon; an invalid QColor leaves its own colours.
QLabel *iconLabel(const QString &asset, int size, const QColor &tint)
{
    auto *icon = new QLabel;
    QPixmap picture = QIcon(assetsDir() + QLatin1Char('/') + asset).pixmap(size, size);
    // A picture that could not be loaded is null and skips the tinting, since a painter cannot
    // draw on a null pixmap.
    if (tint.isValid() && !picture.isNull()) {
        QPixmap tinted(picture.size());
        // picture.size() counts device pixels; without the ratio, an 18-point icon of 36 pixels
        // would be drawn at double size.
        tinted.setDevicePixelRatio(picture.devicePixelRatio());
        tinted.fill(Qt::transparent);
        QPainter painter(&tinted);
        painter.drawPixmap(0, 0, picture);
        // SourceIn keeps the alpha of the icon already drawn and replaces its colour, so only the
        // shape is filled.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(tinted.rect(), tint);
        painter.end();
        picture = tinted;
    }
    icon->setPixmap(picture);
    icon->setFixedSize(size, size);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    return icon;
}

// The row becomes a child of the box when there is a divider, so callers must set the parent on
// the returned widget; setting it on the row would pull it out of the box.
QWidget *divided(QWidget *row, bool divider, int indent)
{
    if (!divider)
        return row;
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(row);
    auto *line = new QWidget;
    line->setFixedHeight(1);
    fillBackground(*line, ThemeModel::current().dividerColor);
    auto *lineRow = new QHBoxLayout;
    lineRow->setContentsMargins(indent, 0, 0, 0);
    lineRow->addWidget(line);
    column->addLayout(lineRow);
    return box;
}

} // namespace

QWidget *makeAccountBand(int height, QWidget *parent)
{
    auto *band = new QWidget(parent);
    band->setFixedHeight(height);
    fillBackground(*band, ThemeModel::current().canvasColor);
    return band;
}

// The title is a translation key: the object name keeps the key and so stays the same in every
// language, while the label and the accessible name are translated.
QWidget *makeAccountMenuRow(const MenuModel &menu, bool divider, QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    auto *row = new TapArea(menu.onTap);
    row->setObjectName(QStringLiteral("accountRow:") + menu.title);
    row->setAccessibleName(i18n(menu.title));
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(56);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(16, 0, 16, 0);
    line->setSpacing(12);
    line->addWidget(iconLabel(menu.icon, 24, QColor()));
    line->addWidget(inkLabel(i18n(menu.title), theme.bodyLarge, theme.bodyLarge.color));
    if (menu.isNew) {
        auto *badge = inkLabel(i18n(QStringLiteral("account_menu_new")), theme.labelSmall,
                               QColor(palette::kWhite));
        badge->setObjectName(QStringLiteral("accountNewBadge"));
        badge->setStyleSheet(
            QStringLiteral("QLabel { border-radius: 8px; padding: 1px 6px;"
                           " background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                           " stop:0 %1, stop:1 %2); }")
                .arg(QColor(palette::kSoftRed).name(), QColor(palette::kLoss).name()));
        badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        line->addWidget(badge, 0, Qt::AlignVCenter);
    }
    line->addStretch(1);
    if (menu.showArrow)
        line->addWidget(
            inkLabel(QStringLiteral("›"), theme.titleLarge, theme.unselectedWidgetColor));
    auto *result = divided(row, divider, 16);
    result->setParent(parent);
    return result;
}

// Unlike the menu row, this one shows its title as given, without translating it. Without onTap
// the cursor stays normal.
QWidget *makeAccountRow(AccountRowArgs args, QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    // Copied rather than moved, because args.onTap is tested again below for the cursor.
    auto *row = new TapArea(args.onTap);
    row->setObjectName(QStringLiteral("accountRow:") + args.title);
    row->setAccessibleName(args.title);
    if (args.onTap)
        row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(52);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(16, 8, 16, 8);
    line->setSpacing(12);
    if (!args.icon.isEmpty())
        line->addWidget(iconLabel(args.icon, 18, theme.unselectedWidgetColor));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(inkLabel(args.title, theme.bodyLarge, theme.bodyLarge.color));
    if (!args.subtitle.isEmpty()) {
        QLabel *subtitle = inkLabel(args.subtitle, theme.bodySmall, theme.unselectedWidgetColor);
        subtitle->setWordWrap(true);
        texts->addWidget(subtitle);
    }
    // The stretch gives the texts all spare width and pushes what follows to the right edge.
    line->addLayout(texts, 1);
    if (!args.trailingText.isEmpty())
        line->addWidget(inkLabel(args.trailingText, theme.bodyMedium, theme.primaryColor));
    // A trailing widget takes the chevron's place, even when chevron is set; the trailing text can
    // stand beside either. The layout hands the widget to the row, which then owns it.
    if (args.trailing)
        line->addWidget(args.trailing);
    else if (args.chevron)
        line->addWidget(
            inkLabel(QStringLiteral("›"), theme.titleLarge, theme.unselectedWidgetColor));
    // Starts the line under the title: 16 margin + 18 icon + 12 spacing = 46, or 16 without an
    // icon. Changing any of those sizes above means changing this sum.
    auto *result = divided(row, args.divider, args.icon.isEmpty() ? 16 : 16 + 18 + 12);
    result->setParent(parent);
    return result;
}

} // namespace tovra::account_tab
