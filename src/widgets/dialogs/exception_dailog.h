#pragma once

#include "widgets/dialogs/dialog_card.h"
#include "widgets/dialogs/error_description.h"

#include <functional>
#include <optional>

class QLabel;
class QAbstractButton;
class QToolButton;

namespace tovra {

/// The dialog that reports a failed operation: close icon, illustration, title, the error's
/// description and one main button. The close icon only closes; the main button closes, then
/// runs `onPressed`.
class ExceptionDailog final : public DialogCard
{
    Q_OBJECT

public:
    ExceptionDailog(ErrorValue error, std::function<void()> onPressed = {},
                    const std::optional<QString> &titleButton = std::nullopt,
                    const std::optional<QString> &title = std::nullopt, QWidget *parent = nullptr);

    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString descriptionText() const;
    [[nodiscard]] QAbstractButton *mainButton() const { return m_button; }
    [[nodiscard]] QToolButton *closeButton() const { return m_close; }

private:
    std::function<void()> m_onPressed;
    QLabel *m_title = nullptr;
    QString m_descriptionText;
    QLabel *m_description = nullptr;
    QAbstractButton *m_button = nullptr;
    QToolButton *m_close = nullptr;
};

} // namespace tovra
