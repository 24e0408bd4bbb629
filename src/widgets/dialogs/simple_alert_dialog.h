#pragma once

#include "widgets/dialogs/dialog_card.h"

#include <functional>

class QPushButton;

namespace tovra {

/// A one-button alert in the material look. The button only runs the action: the dialog stays
/// open until the action closes it.
class SimpleAlertDialog final : public DialogCard
{
    Q_OBJECT

public:
    SimpleAlertDialog(const QString &title, std::function<void()> action, const QString &message,
                      const QString &buttonText, QWidget *parent = nullptr);

    [[nodiscard]] QPushButton *button() const { return m_button; }

private:
    std::function<void()> m_action;
    QPushButton *m_button = nullptr;
};

} // namespace tovra
