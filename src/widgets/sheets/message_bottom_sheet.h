#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

namespace tovra {

class BottomSheetAppBar;

/// A message sheet with one button; the button closes the sheet and runs `onPressed` 200 ms
/// later.
class MessageBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    explicit MessageBottomSheet(const QString &message,
                                const std::optional<QString> &title = std::nullopt,
                                std::function<void()> onPressed = {},
                                const std::optional<QString> &titleButton = std::nullopt,
                                QWidget *parent = nullptr);

    [[nodiscard]] BottomSheetAppBar *appBar() const { return m_appBar; }
    [[nodiscard]] QAbstractButton *button() const { return m_button; }

private:
    std::function<void()> m_onPressed;
    BottomSheetAppBar *m_appBar = nullptr;
    QAbstractButton *m_button = nullptr;
};

} // namespace tovra
