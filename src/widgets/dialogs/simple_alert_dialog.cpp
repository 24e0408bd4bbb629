#include "widgets/dialogs/simple_alert_dialog.h"

#include "widgets/dialogs/dialog_button.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra {

SimpleAlertDialog::SimpleAlertDialog(const QString &title, std::function<void()> action,
                                     const QString &message, const QString &buttonText,
                                     QWidget *parent)
    : DialogCard(4, parent), m_action(std::move(action))
{
    const TextStyle titleStyle{18, 500, 28, QColor(0xFF21273B)};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 8);
    layout->setSpacing(0);

    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setWordWrap(true);
    titleLabel->setStyleSheet(titleStyle.styleSheet());
    layout->addWidget(titleLabel);
    layout->addSpacing(16);

    auto *messageLabel = new QLabel(message, this);
    messageLabel->setObjectName(QStringLiteral("message"));
    messageLabel->setWordWrap(true);
    messageLabel->setStyleSheet(TextStyle{14, 400, 20, QColor(0xFF6D7D93)}.styleSheet());
    layout->addWidget(messageLabel);
    layout->addSpacing(20);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_button = DialogButton::textButton(buttonText, this, titleStyle);
    buttons->addWidget(m_button);
    layout->addLayout(buttons);

    connect(m_button, &QPushButton::clicked, this, [this] {
        if (m_action)
            m_action();
    });
}

} // namespace tovra
