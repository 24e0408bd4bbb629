#pragma once

#include "widgets/dialogs/dialog_card.h"

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace tovra {

/// A yes/no question in the material alert look: title, optional description, and the cancel
/// then the confirm text button at the bottom right. Each button closes, then runs its action.
class ConfirmDialog final : public DialogCard
{
    Q_OBJECT

public:
    ConfirmDialog(const QString &title, std::function<void()> onConfirm,
                  std::function<void()> onCancel, bool isDestructiveConfirmAction = false,
                  const std::optional<QString> &description = std::nullopt,
                  const std::optional<QString> &confirmTitle = std::nullopt,
                  const std::optional<QString> &cancelTitle = std::nullopt,
                  QWidget *parent = nullptr);

    [[nodiscard]] QPushButton *confirmButton() const { return m_confirm; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }

private:
    void finish(bool confirmed);

    std::function<void()> m_onConfirm;
    std::function<void()> m_onCancel;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace tovra
