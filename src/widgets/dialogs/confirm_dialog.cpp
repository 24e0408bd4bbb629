/*
 * Builds a yes/no dialog and reports the answer in two ways: as the result of closing and through
 * a callback. The constructor stacks title, optional description and button row; both buttons lead
 * to finish(), which picks the callback and hands over to the base class.
 */
#include "widgets/dialogs/confirm_dialog.h"

#include "core/i18n.h"
#include "widgets/dialogs/dialog_button.h"
#include "widgets/dialogs/dialog_parts.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra {

ConfirmDialog::ConfirmDialog(const QString &title, std::function<void()> onConfirm,
                             std::function<void()> onCancel, bool isDestructiveConfirmAction,
                             const std::optional<QString> &description,
                             const std::optional<QString> &confirmTitle,
                             const std::optional<QString> &cancelTitle, QWidget *parent)
    : DialogCard(4, parent), m_onConfirm(std::move(onConfirm)), m_onCancel(std::move(onCancel))
{
    // The destructive look belongs to the iOS alert only; the material buttons are alike.
    Q_UNUSED(isDestructiveConfirmAction);
    auto *layout = makeAlertDialogColumn(this);
    layout->addWidget(makeDialogLabel(title, QStringLiteral("title"), kAlertTitleStyle, this));

    // Only a missing description drops the label and its 16 px gap; an empty string still adds
    // both.
    if (description) {
        layout->addSpacing(16);
        layout->addWidget(
            makeDialogLabel(*description, QStringLiteral("description"), kAlertBodyStyle, this));
    }
    layout->addSpacing(20);

    // The fallback label applies only when no title was given, so an empty string stays empty.
    m_cancel = DialogButton::textButton(cancelTitle.value_or(i18n(QStringLiteral("no"))), this);
    m_confirm = DialogButton::textButton(confirmTitle.value_or(i18n(QStringLiteral("yes"))), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_confirm->setObjectName(QStringLiteral("confirm"));
    addDialogButtonRow(layout, {m_cancel, m_confirm}, 8);

    connect(m_confirm, &QPushButton::clicked, this, [this] { finish(true); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(false); });
}

void ConfirmDialog::finish(bool confirmed)
{
    // The chosen callback is copied into the by-value parameter, so it no longer depends on this
    // dialog's members. The result is a std::any holding a bool: true for confirm, false for
    // cancel.
    closeDialogThen(confirmed ? m_onConfirm : m_onCancel, confirmed);
}

} // namespace tovra
