/*
 * Turns a list of label and value rows into one card. The widgets go into a body that is then
 * handed to a ShadowDefaultCard together with the tap callback, so a tap belongs to the card and
 * not to single rows. While laying out the rows the constructor also records which separators it
 * drew, so callers can inspect them without searching the widget tree.
 */
#include "features/buysell/ui/order_history/order_info_box.h"

#include "features/buysell/ui/widgets/order_card_parts.h"
#include "widgets/controls/dash_line.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/theme/theme_model.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::buysell {

namespace {

QWidget *orderInfoDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("orderInfoDivider"));
    line->setFixedHeight(1); // 1.2 logical pixels rounds to one device row
    // HexArgb keeps the alpha of the theme colour, which the default form of name() would drop.
    line->setStyleSheet(QStringLiteral("background: %1; border: none;")
                            .arg(ThemeModel::current().dividerColor.name(QColor::HexArgb)));
    return line;
}

} // namespace

OrderInfoBox::OrderInfoBox(Args args, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OrderInfoBox"));
    const ThemeData &theme = ThemeModel::current();
    auto *body = new QWidget();
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (args.title) {
        auto *title = orderCardText(*args.title, theme.titleMedium, body);
        title->setObjectName(QStringLiteral("orderInfoTitle"));
        column->addWidget(title);
    }
    // Each row adds a gap above itself and, unless it is last, a gap and a separator below. With a
    // gap of 12, neighbouring rows have 12 pixels on both sides of the line, and the first row
    // stands 12 below the title or the top of the body.
    for (qsizetype i = 0; i < args.rows.size(); ++i) {
        const Row &row = args.rows[i];
        column->addSpacing(args.gap);
        auto *line = new QHBoxLayout();
        line->setSpacing(8);
        auto *label = orderCardText(
            row.label, theme.titleSmall.withWeight(400).withColor(theme.unselectedWidgetColor),
            body);
        label->setWordWrap(true);
        const TextStyle valueStyle =
            theme.bodyMedium.withColor(row.color.value_or(Qt::black)).withWeight(row.weight);
        auto *value = orderCardText(row.value, valueStyle, body);
        value->setObjectName(row.name);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setWordWrap(true);
        line->addWidget(label, 1);
        line->addWidget(value, 1);
        column->addLayout(line);
        // Leaving here ignores the last row's own separator, so three rows give two entries in
        // m_separators and an empty list gives none.
        if (i + 1 == args.rows.size())
            break;
        column->addSpacing(args.gap);
        column->addWidget(row.after == Separator::dash ? new DashLine(1, 3.5, body)
                                                       : orderInfoDivider(body));
        m_separators.append(row.after);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ShadowDefaultCard(
        {.child = body, .onTap = std::move(args.onTap), .padding = QMargins(16, 12, 16, 16)},
        this));
}

} // namespace tovra::buysell
