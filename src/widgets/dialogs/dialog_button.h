#pragma once

#include "widgets/theme/theme_model.h"

#include <QPushButton>

#include <functional>
#include <optional>

namespace tovra {

class RoundedTovraButton;

/// The rounded action button of the dialogs and sheets: filled, or white with a border.
class DialogButton final : public QPushButton
{
    Q_OBJECT

public:
    struct Look
    {
        std::optional<QColor> fill;         // the theme's primary colour when none
        std::optional<QColor> border;       // none: no border
        std::optional<TextStyle> textStyle; // the theme's large label style when none
        int radius = 8;
        int height = 48;
    };

    DialogButton(const QString &title, Look look, QWidget *parent = nullptr);

    /// A white button with a light grey border and a grey (or given) label.
    [[nodiscard]] static Look outlined(std::optional<QColor> labelColor = std::nullopt);
    /// The flat text button of material alert dialogs, in the primary colour.
    [[nodiscard]] static DialogButton *textButton(const QString &title, QWidget *parent,
                                                  std::optional<TextStyle> style = std::nullopt);

protected:
    /// The second click of a double click does nothing: the first one closed the dialog.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

/// The standard rounded button in a dialog's look: filled, or white with a border.
[[nodiscard]] RoundedTovraButton *makeDialogRoundedButton(const QString &title,
                                                          std::function<void()> onPressed,
                                                          QWidget *parent,
                                                          const DialogButton::Look &look = {});

} // namespace tovra
