/*
 * Holds the rules behind the account deletion report: which reasons can be chosen, how each is
 * worded and tracked, and when the answers are complete. The chosen reasons and the free text come
 * in as arguments and no state is kept, so the functions can be called in any order. The last
 * function serves the other outcome, a refused deletion, and turns the refusal into a picture and
 * a text.
 */
#include "features/account_tab/domain/delete_reasons.h"

#include "core/i18n.h"
#include "core/tracking_service.h"

#include <QVariantMap>

namespace tovra::account_tab {

// Fixes the order of the offered reasons. The value none is left out, as it has neither a title
// nor an event.
QList<ReasonDelete> offeredDeleteReasons()
{
    return {ReasonDelete::notContinue, ReasonDelete::createNewAccount,
            ReasonDelete::notHelp,     ReasonDelete::notTrust,
            ReasonDelete::bug,         ReasonDelete::other};
}

// Gives an empty string for none. The switch has no default, so the compiler can point out a new
// reason that lacks a title.
QString reasonDeleteTitle(ReasonDelete reason)
{
    switch (reason) {
    case ReasonDelete::none:
        break;
    case ReasonDelete::notContinue:
        return i18n(QStringLiteral("account_delete_reason_not_continue"));
    case ReasonDelete::createNewAccount:
        return i18n(QStringLiteral("account_delete_reason_new_account"));
    case ReasonDelete::notHelp:
        return i18n(QStringLiteral("account_delete_reason_not_help"));
    case ReasonDelete::notTrust:
        return i18n(QStringLiteral("account_delete_reason_not_trust"));
    case ReasonDelete::bug:
        return i18n(QStringLiteral("account_delete_reason_bug"));
    case ReasonDelete::other:
        return i18n(QStringLiteral("account_delete_reason_other"));
    }
    return {};
}

// An empty result means that there is nothing to report, and the tracking function below relies on
// that.
QString reasonDeleteEvent(ReasonDelete reason)
{
    switch (reason) {
    case ReasonDelete::none:
        break;
    case ReasonDelete::notContinue:
        return QStringLiteral("delete_acc_not_invest_anymore");
    case ReasonDelete::createNewAccount:
        return QStringLiteral("delete_acc_create_new_one");
    case ReasonDelete::notHelp:
        return QStringLiteral("delete_acc_not_proper_app");
    // Too many bugs reports as lost trust, as the analytics reports have it.
    case ReasonDelete::notTrust:
    case ReasonDelete::bug:
        return QStringLiteral("delete_acc_not_believe");
    case ReasonDelete::other:
        return QStringLiteral("delete_acc_others");
    }
    return {};
}

// The free text goes along only with the reason other; for any other reason the text is ignored
// and the event has no parameters.
void trackReasonDelete(ReasonDelete reason, const QString &otherText)
{
    const QString event = reasonDeleteEvent(reason);
    if (event.isEmpty())
        return;
    QVariantMap parameters;
    if (reason == ReasonDelete::other)
        parameters.insert(QStringLiteral("reason"), otherText);
    TrackingService::shared().trackFirebaseEvent(event, parameters);
}

// Joins the parts in the order of selection. If bug and then other are selected with the text
// "fees too high", the result is the title of bug, a hyphen and "fees too high". Titles are looked
// up through i18n, so the wording follows the translations, and the free text is used as typed.
QString deleteReportResult(const QList<ReasonDelete> &selected, const QString &otherText)
{
    QStringList parts;
    for (ReasonDelete reason : selected) {
        if (reason == ReasonDelete::none)
            continue;
        parts.append(reason == ReasonDelete::other ? otherText : reasonDeleteTitle(reason));
    }
    return parts.join(QLatin1Char('-'));
}

bool isDeleteReportComplete(const QList<ReasonDelete> &selected, const QString &otherText)
{
    if (selected.isEmpty())
        return false;
    // The text matters only when other is selected: notHelp alone is complete with no text, while
    // other with nothing but blanks is not.
    return !selected.contains(ReasonDelete::other) || !otherText.trimmed().isEmpty();
}

DeleteRefusalLook deleteRefusalLook(const account::DeleteAccountException &refusal)
{
    using account::DeleteAccountError;
    // Puts the shared prefix before the key, so "pending_orders_exist" is looked up as
    // "delete_account.pending_orders_exist".
    const auto translated = [](const char *key) {
        return i18n(QStringLiteral("delete_account.") + QLatin1String(key));
    };
    // The server's message goes through the lookup too: a key reads as its text.
    const QString message = i18n(refusal.message());
    // Some refusals have a text of their own here, and the rest show the server's message.
    // Undefined, blocked amounts, processing orders and an unchecked reward belong to the second
    // group, so their wording depends on what the server sends.
    switch (refusal.error()) {
    case DeleteAccountError::undefined:
        return {QStringLiteral("stock.svg"), message};
    case DeleteAccountError::cash_balance_not_empty:
        return {QStringLiteral("wallet.svg"), translated("cash_balance_not_empty")};
    case DeleteAccountError::stock_portfolio_not_empty:
        return {QStringLiteral("stock.svg"), translated("stock_portfolio_not_empty")};
    case DeleteAccountError::pending_amount_not_empty:
        return {QStringLiteral("dollar_sign.svg"), translated("pending_amount_not_empty")};
    case DeleteAccountError::block_amount_not_empty:
        return {QStringLiteral("wallet.svg"), message};
    case DeleteAccountError::processing_orders_exist:
        return {QStringLiteral("stopwatch.svg"), message};
    case DeleteAccountError::pending_orders_exist:
        return {QStringLiteral("stopwatch.svg"), translated("pending_orders_exist")};
    case DeleteAccountError::dividend_rights_exist:
        return {QStringLiteral("dividend.svg"), translated("dividend_rights_exist")};
    case DeleteAccountError::reward_is_not_received:
        return {QStringLiteral("gift.svg"), translated("reward_is_not_received")};
    case DeleteAccountError::cannot_check_user_reward:
        return {QStringLiteral("gift.svg"), message};
    case DeleteAccountError::processing_deposit_orders_exist:
        return {QStringLiteral("stopwatch.svg"), translated("processing_deposit_orders_exist")};
    case DeleteAccountError::processing_withdrawal_orders_exist:
        return {QStringLiteral("stopwatch.svg"), translated("processing_withdrawal_orders_exist")};
    }
    // Reached only by a value outside the enumeration; it gets the same look as undefined, so the
    // caller always has something to show.
    return {QStringLiteral("stock.svg"), message};
}

} // namespace tovra::account_tab
