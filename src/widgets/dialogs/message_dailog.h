#pragma once

#include "widgets/dialogs/dialog_card.h"

#include <functional>
#include <optional>

class QAbstractButton;

namespace tovra {

/// A message with a picture and one filled button; the button closes, then runs `onPressed`.
class MessageDailog final : public DialogCard
{
    Q_OBJECT

public:
    explicit MessageDailog(const QString &message, std::function<void()> onPressed = {},
                           const std::optional<QString> &titleButton = std::nullopt,
                           QWidget *parent = nullptr);

    [[nodiscard]] QAbstractButton *button() const { return m_button; }

private:
    std::function<void()> m_onPressed;
    QAbstractButton *m_button = nullptr;
};

} // namespace tovra
