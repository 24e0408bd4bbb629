#pragma once

#include "features/account/data/delete_account_exception.h"

#include <QList>
#include <QString>

namespace tovra::account_tab {

/// Why the user leaves, in the order the report lists them.
enum class ReasonDelete : quint8 {
    none,
    notContinue,
    createNewAccount,
    notHelp,
    notTrust,
    bug,
    other
};

/// The reasons the report offers, `notContinue` to `other`.
[[nodiscard]] QList<ReasonDelete> offeredDeleteReasons();
[[nodiscard]] QString reasonDeleteTitle(ReasonDelete reason);
/// The analytics event sent when the reason is ticked; "" for none.
[[nodiscard]] QString reasonDeleteEvent(ReasonDelete reason);
/// Sends the reason's event; `other` carries the reason field's text.
void trackReasonDelete(ReasonDelete reason, const QString &otherText);

/// The reasons in the order ticked, each by its title (the typed text for `other`), joined
/// with "-".
[[nodiscard]] QString deleteReportResult(const QList<ReasonDelete> &selected,
                                         const QString &otherText);
/// A reason is ticked and, with `other`, its text is not blank.
[[nodiscard]] bool isDeleteReportComplete(const QList<ReasonDelete> &selected,
                                          const QString &otherText);

/// What the refusal dialog shows for a refused deletion.
struct DeleteRefusalLook
{
    /// The picture's name under "images/dailog/delete_account/".
    QString image;
    QString text;
};

[[nodiscard]] DeleteRefusalLook deleteRefusalLook(const account::DeleteAccountException &refusal);

} // namespace tovra::account_tab
