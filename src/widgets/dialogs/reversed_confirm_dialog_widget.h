#pragma once

#include "widgets/dialogs/dialog_card.h"

#include <functional>

class QAbstractButton;

namespace tovra {

/// A confirmation with a picture and two equal buttons: cancel (outlined) left, confirm
/// (filled) right. Each button closes, then runs its action.
class ReversedConfirmDialogWidget final : public DialogCard
{
    Q_OBJECT

public:
    ReversedConfirmDialogWidget(std::function<void()> onConfirm, std::function<void()> onCancel,
                                QWidget *image, const QString &title, const QString &message,
                                const QString &confirmText, const QString &cancelText,
                                QWidget *parent = nullptr);

    [[nodiscard]] QAbstractButton *confirmButton() const { return m_confirm; }
    [[nodiscard]] QAbstractButton *cancelButton() const { return m_cancel; }

private:
    void finish(bool confirmed);

    std::function<void()> m_onConfirm;
    std::function<void()> m_onCancel;
    QAbstractButton *m_confirm = nullptr;
    QAbstractButton *m_cancel = nullptr;
};

} // namespace tovra
