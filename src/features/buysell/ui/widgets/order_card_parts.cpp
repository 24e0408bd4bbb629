/*
 * Small builders and formatters that give order cards and detail pages one look. The widget
 * builders return new objects on the parent they are given, and the formatters turn times and
 * amounts into display text. Nothing here keeps state.
 */
#include "features/buysell/ui/widgets/order_card_parts.h"

#include "core/i18n.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/text/text_helper.h"
#include "widgets/theme/theme_model.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace tovra::buysell {

QLabel *orderCardText(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style.styleSheet());
    return label;
}

QLabel *orderCardLabel(const QString &text, QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    return orderCardText(text, theme.bodyMedium.withColor(theme.unselectedWidgetColor), parent);
}

// The row comes back without a parent, so the caller has to add it to a layout. The stretch
// between the two widgets takes the spare width.
QHBoxLayout *orderCardRow(QWidget *label, QWidget *value)
{
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(label);
    row->addStretch(1);
    row->addWidget(value);
    return row;
}

QLabel *orderCardArrow(QWidget *parent)
{
    auto *arrow = new QLabel(parent);
    arrow->setObjectName(QStringLiteral("orderCardArrow"));
    arrow->setPixmap(
        QPixmap(assetsDir() + QStringLiteral("/icons/deposit/dw_arrow_right_card.svg")));
    return arrow;
}

QString orderCardTime(const QDateTime &time)
{
    // A missing time gives an empty text instead of a formatted invalid date.
    if (!time.isValid())
        return {};
    // An order belongs to a trading day in Vietnam, wherever the computer is.
    return time.toTimeZone(datetime_helper::locationVN())
        .toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
}

QString orderDetailTime(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    // The zone change can move the date: 18:30 UTC on 1 January 2024 reads 02/01/2024 - 01:30:00.
    return time.toTimeZone(datetime_helper::locationVN())
        .toString(QStringLiteral("dd/MM/yyyy - HH:mm:ss"));
}

QString orderMoney(qint64 amount)
{
    return text_helper::formatDong(amount);
}

} // namespace tovra::buysell
