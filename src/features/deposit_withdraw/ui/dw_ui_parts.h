#pragma once

#include "features/buysell/kit/text_input_formatter.h"
#include "features/deposit_withdraw/domain/dw_deposit_records.h"
#include "features/deposit_withdraw/domain/dw_dividend_records.h"
#include "features/deposit_withdraw/domain/dw_withdraw_records.h"

#include <QColor>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace tovra {
struct TextStyle;
class TovraAppBar;
} // namespace tovra

namespace tovra::buysell {
struct NotificationMsg;
}

namespace tovra::deposit_withdraw {

// The pieces the money screens share.

/// A "banking" result of the order `id` that says it went through.
[[nodiscard]] bool dwReportsSuccessOf(const buysell::NotificationMsg &message, qint64 id);

/// The digits-only filter that runs before an amount formatter.
[[nodiscard]] buysell::TextEditingValue dwDigitsOnly(const buysell::TextEditingValue &value);

/// A history card's time, "dd-MM-yyyy HH:mm:ss" in local time; empty without one.
[[nodiscard]] QString dwCardTime(const std::optional<QDateTime> &time);

/// 50000 -> "50.000đ".
[[nodiscard]] QString dwAmount(qint64 amount);

[[nodiscard]] QLabel *dwLabel(const QString &text, const TextStyle &style, const QColor &color,
                              QWidget *parent);

/// A page with a white background, an app bar with a close or back button and a column under
/// it; returns the column.
[[nodiscard]] QVBoxLayout *dwPage(QWidget &page, const QString &title, bool close,
                                  std::function<void()> onBack, TovraAppBar **bar = nullptr);

/// A card with a title in the small title style; rows go into `rows`.
/// The large centred amount field of a deposit or a withdrawal, formatted by `formatter` as the
/// user types; Enter runs `onSubmit`.
[[nodiscard]] QLineEdit *dwAmountField(const QString &objectName,
                                       const buysell::TextInputFormatter &formatter,
                                       std::function<void()> onSubmit, QWidget *parent,
                                       std::function<void(const QString &)> onEdited = {});

[[nodiscard]] QWidget *dwBox(const QString &title, QWidget *parent, QVBoxLayout **rows);

enum class DwSeparator : quint8 { none, divider, dash };

/// One title-value row of a box; `onCopy` adds a copy button.
void dwAddRow(QVBoxLayout *rows, const QString &title, const QString &value, DwSeparator separator,
              std::optional<QColor> valueColor = std::nullopt, std::function<void()> onCopy = {});

/// A drawn information mark: a ring with an "i", `size` points wide, in `color`.
[[nodiscard]] QWidget *dwInfoMark(const QColor &color, int size, QWidget *parent);

/// The mark beside a status: waiting, done, or cancelled and failed.
enum class DwStatusMark : quint8 { clock, check, error };

/// The status line: a drawn mark and the status text, in the status colour.
[[nodiscard]] QWidget *dwStatusLine(const QString &text, const QColor &color, DwStatusMark mark,
                                    QWidget *parent);

[[nodiscard]] DwStatusMark depositStatusMark(DepositStatus status);
[[nodiscard]] DwStatusMark withdrawStatusMark(WithdrawStatus status);
[[nodiscard]] QColor depositStatusColor(DepositStatus status);
[[nodiscard]] QColor withdrawStatusColor(WithdrawStatus status);
/// Grey once the window closed by `vnNow`, amber while waiting, green when received.
[[nodiscard]] QColor dwDividendColor(const Dividend &dividend, const QDateTime &vnNow);

/// "Liên hệ CSKH": runs `before`, then opens the support page.
[[nodiscard]] QWidget *makeContactCustomerSupportButton(std::function<void()> before,
                                                        QWidget *parent);
/// "Thêm tài khoản nhận tiền", with a trailing arrow when `arrow`.
[[nodiscard]] QWidget *makeAddWithdrawAccountButton(std::function<void()> onTap, bool arrow,
                                                    QWidget *parent);

} // namespace tovra::deposit_withdraw
