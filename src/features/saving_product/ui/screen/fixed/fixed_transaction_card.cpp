/*
 * Turns one fixed-term transaction into a card with two rows and an optional tag. The static
 * functions derive the texts from the type, the status and the balances before and after, and the
 * constructor only lays them out. Sign and amount colour both rest on isIncome(), so they can't
 * disagree.
 */
#include "features/saving_product/ui/screen/fixed/fixed_transaction_card.h"

#include "core/i18n.h"
#include "features/saving_product/ui/widget/sv_controls.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovra::saving_product {

namespace {

// Compares the balances instead of trusting the type alone. From 0 to 5,000,000 is income; an
// equal or lower balance afterwards isn't. An expired account is never income, whatever its
// balances say.
bool isIncome(const SavingFixedTransaction &t)
{
    return t.transactionType != SavingTransactionType::SavingsAccountExpired && t.before < t.after;
}

QRgb tagColor(const SavingFixedTransaction &t)
{
    // Pending is tested first here and in tagText(), so colour and text stay in step. A deposit
    // that isn't pending would get the last colour, but its empty text means no tag is built.
    if (t.status == SvProductTransactionStatus::Pending)
        return palette::kOrange;
    return t.transactionType == SavingTransactionType::SavingsAccountExpired ? palette::kUp
                                                                             : palette::kLoss;
}

} // namespace

QString FixedTransactionCard::amountText(const SavingFixedTransaction &t)
{
    return (isIncome(t) ? QStringLiteral("+") : QStringLiteral("-")) +
           text_helper::formatDong(t.amount);
}

// Only the caption depends on the type; the constructor prints updatedAt beside each of them.
QString FixedTransactionCard::dateLabel(const SavingFixedTransaction &t)
{
    // There is no default case, so a compiler with switch warnings can point out a type added
    // later. Until it is handled, such a type gets an empty caption.
    switch (t.transactionType) {
    case SavingTransactionType::SavingsAccountExpired:
        return i18n(QStringLiteral("sv_settlement_date"));
    case SavingTransactionType::SavingsDeposit:
        return i18n(QStringLiteral("sv_registration_date"));
    case SavingTransactionType::SavingsWithdraw:
        return i18n(QStringLiteral("sv_withdraw_date"));
    }
    return {};
}

QString FixedTransactionCard::tagText(const SavingFixedTransaction &t)
{
    // A pending withdrawal is tagged as pending, not as an early withdrawal, because the status is
    // checked before the type.
    if (t.status == SvProductTransactionStatus::Pending)
        return i18n(QStringLiteral("sv_tag_pending"));
    if (t.transactionType == SavingTransactionType::SavingsAccountExpired)
        return i18n(QStringLiteral("sv_tag_returned"));
    if (t.transactionType == SavingTransactionType::SavingsWithdraw)
        return i18n(QStringLiteral("sv_early_withdrawal"));
    return {};
}

FixedTransactionCard::FixedTransactionCard(const SavingFixedTransaction &t, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fixed_transaction_card"));
    auto *body = new QWidget();
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *first = new QHBoxLayout();
    QLabel *id = svLabel(t.id.toUpper(), 14, 700, Qt::black, body);
    // Kept on one line, so a long id can't push the card to a greater height.
    id->setWordWrap(false);
    first->addWidget(id, 1);
    QLabel *amount =
        svLabel(amountText(t), 14, 700, rgba(isIncome(t) ? palette::kUp : palette::kLoss), body);
    amount->setObjectName(QStringLiteral("fixed_transaction_amount"));
    amount->setWordWrap(false);
    first->addWidget(amount);
    column->addLayout(first);
    auto *second = new QHBoxLayout();
    const QColor grey = rgba(palette::kTextMuted);
    second->addWidget(svLabel(dateLabel(t), 12, 400, grey, body), 1);
    // The day in Vietnam, whatever zone the server wrote the time in.
    QLabel *date = svLabel(t.updatedAt.toTimeZone(datetime_helper::locationVN())
                               .toString(QStringLiteral("dd/MM/yyyy")),
                           12, 400, grey, body);
    date->setObjectName(QStringLiteral("fixed_transaction_date"));
    date->setWordWrap(false);
    second->addWidget(date);
    column->addLayout(second);
    const QString tag = tagText(t);
    // An empty label would still show its padding and take a row of the column, so none is
    // created.
    if (!tag.isEmpty()) {
        auto *label = new QLabel(tag, body);
        label->setObjectName(QStringLiteral("fixed_transaction_tag"));
        label->setStyleSheet(
            QStringLiteral("background: %1; color: %2; font-size: 11px; font-weight: 700; "
                           "border-radius: 4px; padding: 2px 8px;")
                .arg(palette::css(t.titleBgColor().rgba()), palette::css(tagColor(t))));
        // The alignment keeps the coloured tag as wide as its text; without it the label would
        // stretch across the card.
        column->addWidget(label, 0, Qt::AlignLeft);
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ShadowDefaultCard(
        {.child = body, .padding = QMargins(16, 12, 16, 12), .cornerRadius = 16}));
}

} // namespace tovra::saving_product
