/*
 * Builds the card for one cash movement and its loading placeholder. The card's constructor turns
 * the given fields into labelled rows, leaving out the time and the note when they have no
 * content, and wraps the column in a tappable shadow card. The args are not stored, so a changed
 * movement needs a new card. The placeholder uses the same wrapper with plain bars in place of
 * texts.
 */
#include "features/buysell/kit/transaction_simple_card.h"

#include "core/i18n.h"
#include "features/buysell/ui/widgets/order_card_parts.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::buysell {

namespace {

// Passes the optional on as it is, so formatDong alone decides how a missing amount reads.
QString transactionCardMoney(const std::optional<qint64> &amount)
{
    return text_helper::formatDong(amount);
}

// The colour is a parameter because the amount row brings its own, while the other rows use the
// theme's text colour.
QLabel *transactionCardValue(const QString &text, const QString &name, const QColor &color,
                             QWidget *parent)
{
    auto *value = orderCardText(text, ThemeModel::current().bodyMedium.withColor(color), parent);
    value->setObjectName(name);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return value;
}

} // namespace

TransactionSimpleCard::TransactionSimpleCard(Args args, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TransactionSimpleCard"));
    const ThemeData &theme = ThemeModel::current();
    auto *body = new QWidget();
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // Built by hand because the time may be missing: the leading stretch keeps the arrow at the
    // right edge either way.
    auto *head = new QHBoxLayout();
    head->addStretch(1);
    // An absent moment and an invalid QDateTime are treated alike: no time label is created. The
    // presence test must come first, since it guards the dereference.
    if (args.createdAt && args.createdAt->isValid()) {
        auto *time = orderCardText(orderCardTime(*args.createdAt),
                                   theme.bodySmall.withColor(theme.unselectedWidgetColor), body);
        time->setObjectName(QStringLiteral("transactionCardTime"));
        head->addWidget(time);
    }
    head->addWidget(orderCardArrow(body));
    column->addLayout(head);

    // The body style's own colour, whatever the theme makes it, so withColor leaves these values
    // looking like plain body text.
    const QColor black = theme.bodyMedium.color;
    // A missing id gives an empty value, but the row and its label stay.
    column->addLayout(
        orderCardRow(orderCardLabel(i18n(QStringLiteral("buysell_transaction_code")), body),
                     transactionCardValue(args.id.value_or(QString()),
                                          QStringLiteral("transactionCardId"), black, body)));

    // The left side of this row holds up to two lines, so label and note are stacked in a widget
    // of their own that orderCardRow can take like a single label.
    auto *change = new QWidget(body);
    auto *changeColumn = new QVBoxLayout(change);
    changeColumn->setContentsMargins(0, 0, 0, 0);
    changeColumn->setSpacing(2);
    changeColumn->addWidget(orderCardLabel(i18n(QStringLiteral("buysell_change")), change));
    // With an empty description no label is made, so a search for "transactionCardNote" finds
    // nothing and the column adds no gap.
    if (!args.statusDescription.isEmpty()) {
        auto *note = orderCardText(args.statusDescription,
                                   theme.bodySmall.withColor(theme.primaryColor), change);
        note->setObjectName(QStringLiteral("transactionCardNote"));
        changeColumn->addWidget(note);
    }
    column->addLayout(
        orderCardRow(change, transactionCardValue(transactionCardMoney(args.amount),
                                                  QStringLiteral("transactionCardAmount"),
                                                  args.amountColor, body)));
    column->addLayout(
        orderCardRow(orderCardLabel(i18n(QStringLiteral("buysell_description")), body),
                     transactionCardValue(args.transactionTypeDescription,
                                          QStringLiteral("transactionCardKind"), black, body)));
    column->addLayout(
        orderCardRow(orderCardLabel(i18n(QStringLiteral("buysell_balance_before")), body),
                     transactionCardValue(transactionCardMoney(args.before),
                                          QStringLiteral("transactionCardBefore"), black, body)));
    column->addLayout(
        orderCardRow(orderCardLabel(i18n(QStringLiteral("buysell_balance_after")), body),
                     transactionCardValue(transactionCardMoney(args.after),
                                          QStringLiteral("transactionCardAfter"), black, body)));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ShadowDefaultCard({.child = body, .onTap = std::move(args.onTap)}, this));
}

// Has no data and no tap handler; it only fills the place of a card.
TransactionSimpleCardSkeleton::TransactionSimpleCardSkeleton(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TransactionSimpleCardSkeleton"));
    auto *body = new QWidget();
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // Sized like a card's label and value texts.
    constexpr int kRows = 4;
    // Each row sets a bar at either edge with a stretch between. Four bars of 14 and three gaps of
    // 12 give the body a height of 92.
    for (int i = 0; i < kRows; ++i) {
        auto *row = new QHBoxLayout();
        row->addWidget(new BoxSkeleton({.width = 90, .height = 14}, body));
        row->addStretch(1);
        row->addWidget(new BoxSkeleton({.width = 120, .height = 14}, body));
        column->addLayout(row);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ShadowDefaultCard({.child = body}, this));
}

} // namespace tovra::buysell
