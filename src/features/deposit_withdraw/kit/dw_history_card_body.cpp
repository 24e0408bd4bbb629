/*
 * Builds the common body of the money history cards and wraps it in a tappable shadow card. The
 * callers prepare the texts and the status colour; the code here decides only fonts, colours and
 * placement. Every line is a left and a right label joined by one helper, and the first line gets
 * an arrow as well.
 */
#include "features/deposit_withdraw/kit/dw_history_card_body.h"

#include "core/i18n.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "widgets/controls/clamped_label.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace tovra::deposit_withdraw {

namespace {

// The left and top margins of 3 come on top of the 13 pixel picture, setting it off from the time
// and slightly lower.
QLabel *dwCardArrow(QWidget *parent)
{
    auto *arrow = new QLabel(parent);
    arrow->setObjectName(QStringLiteral("dwCardArrow"));
    arrow->setPixmap(QPixmap(assetsDir() + QStringLiteral("/icons/deposit/dw_arrow_right_card.svg"))
                         .scaledToWidth(13, Qt::SmoothTransformation));
    arrow->setContentsMargins(3, 3, 0, 0);
    return arrow;
}

// The left label takes the spare width and the right one keeps its own. The returned layout has no
// parent yet, so the caller must add it to another layout, which then owns it.
QHBoxLayout *dwCardLine(QLabel *left, QLabel *right)
{
    auto *line = new QHBoxLayout();
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(left, 1);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(right);
    return line;
}

QWidget *dwHistoryCardBody(const DwHistoryCardLines &lines)
{
    const ThemeData &theme = ThemeModel::current();
    auto *body = new QWidget();
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);

    // Limited to one line, so a long name cannot make the card taller.
    auto *title = new ClampedLabel(lines.title, 1, body);
    title->setObjectName(QStringLiteral("dwCardTitle"));
    title->setFont(theme.titleSmall.font());
    auto *time = dwLabel(lines.time, theme.bodyMedium, theme.unselectedWidgetColor, body);
    time->setObjectName(QStringLiteral("dwCardTime"));
    QHBoxLayout *head = dwCardLine(title, time);
    head->addWidget(dwCardArrow(body), 0, Qt::AlignTop);
    column->addLayout(head);

    auto *kind = dwLabel(lines.kind, theme.titleLarge, theme.primaryColor, body);
    kind->setObjectName(QStringLiteral("dwCardKind"));
    auto *status = dwLabel(lines.status, theme.bodyMedium, lines.statusColor, body);
    status->setObjectName(QStringLiteral("dwCardStatus"));
    column->addLayout(dwCardLine(kind, status));

    auto *label = dwLabel(lines.label, theme.bodyMedium, theme.unselectedWidgetColor, body);
    auto *value = dwLabel(lines.value, theme.bodyLarge.withWeight(700), Qt::black, body);
    value->setObjectName(QStringLiteral("dwCardValue"));
    column->addLayout(dwCardLine(label, value));
    return body;
}

} // namespace

// Installs a new layout on `owner`, which must not have one already: Qt refuses a second. Call it
// once for each owner.
void dwFillHistoryCard(QWidget &owner, const DwHistoryCardLines &lines, std::function<void()> onTap)
{
    auto *layout = new QVBoxLayout(&owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ShadowDefaultCard(
        {.child = dwHistoryCardBody(lines), .onTap = std::move(onTap)}, &owner));
}

} // namespace tovra::deposit_withdraw
