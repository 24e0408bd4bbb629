#include "widgets/dialogs/confirm_dialog.h"

#include "core/i18n.h"
#include "widgets/dialogs/dialog_button.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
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
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 8);
    layout->setSpacing(0);

    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setWordWrap(true);
    titleLabel->setStyleSheet(TextStyle{18, 500, 28, QColor(0xFF21273B)}.styleSheet());
    layout->addWidget(titleLabel);

    if (description) {
        layout->addSpacing(16);
        auto *descriptionLabel = new QLabel(*description, this);
        descriptionLabel->setObjectName(QStringLiteral("description"));
        descriptionLabel->setWordWrap(true);
        descriptionLabel->setStyleSheet(TextStyle{14, 400, 20, QColor(0xFF6D7D93)}.styleSheet());
        layout->addWidget(descriptionLabel);
    }
    layout->addSpacing(20);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    m_cancel = DialogButton::textButton(cancelTitle.value_or(i18n(QStringLiteral("no"))), this);
    m_confirm = DialogButton::textButton(confirmTitle.value_or(i18n(QStringLiteral("yes"))), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_confirm->setObjectName(QStringLiteral("confirm"));
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    layout->addLayout(buttons);

    connect(m_confirm, &QPushButton::clicked, this, [this] { finish(true); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(false); });
}

void ConfirmDialog::finish(bool confirmed)
{
    const auto action = confirmed ? m_onConfirm : m_onCancel;
    closeDialog(confirmed);
    if (action)
        action();
}

} // namespace tovra
