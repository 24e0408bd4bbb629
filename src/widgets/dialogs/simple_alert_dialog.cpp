/*
 * Assembles a title, a message and one text button from the shared dialog parts. A press goes
 * straight to m_action and never closes the card from here.
 */
#include "widgets/dialogs/simple_alert_dialog.h"

#include "widgets/dialogs/dialog_button.h"
#include "widgets/dialogs/dialog_parts.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra {

SimpleAlertDialog::SimpleAlertDialog(const QString &title, std::function<void()> action,
                                     const QString &message, const QString &buttonText,
                                     QWidget *parent)
    : DialogCard(4, parent), m_action(std::move(action))
{
    auto *layout = makeAlertDialogColumn(this);
    layout->addWidget(makeDialogLabel(title, QStringLiteral("title"), kAlertTitleStyle, this));
    layout->addSpacing(16);
    layout->addWidget(makeDialogLabel(message, QStringLiteral("message"), kAlertBodyStyle, this));
    layout->addSpacing(20);

    m_button = DialogButton::textButton(buttonText, this, kAlertTitleStyle);
    // The row's default negative spacing applies, so the style decides it.
    addDialogButtonRow(layout, {m_button});

    connect(m_button, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function would throw, so without an action a press does nothing
        // and the dialog stays open.
        if (m_action)
            m_action();
    });
}

} // namespace tovra
