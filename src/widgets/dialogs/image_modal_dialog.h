#pragma once

#include "widgets/dialogs/dialog_card.h"

#include <QColor>

#include <functional>
#include <optional>

class QAbstractButton;

namespace tovra {

/// An illustrated dialog with one or two buttons. Confirm closes it with true, cancel with
/// false; each then runs its action.
class ImageModalDialog final : public DialogCard
{
    Q_OBJECT

public:
    struct Args
    {
        Qt::Orientation axis = Qt::Horizontal;
        std::optional<QColor> color;
        QString svgPath; // empty for none
        std::optional<QString> imagePath;
        QString title;
        QString description;
        QString confirmTitle;
        std::optional<QString> cancelTitle;
        std::function<void()> onConfirm;
        std::function<void()> onCancel;
    };

    explicit ImageModalDialog(Args args, QWidget *parent = nullptr);

    [[nodiscard]] QAbstractButton *confirmButton() const { return m_confirm; }
    /// None when the dialog shows only the confirm button.
    [[nodiscard]] QAbstractButton *cancelButton() const { return m_cancel; }
    /// The picture, or none when the dialog starts with its title.
    [[nodiscard]] QWidget *picture() const { return m_picture; }

private:
    void finish(bool confirmed);

    Args m_args;
    QWidget *m_picture = nullptr;
    QAbstractButton *m_confirm = nullptr;
    QAbstractButton *m_cancel = nullptr;
};

} // namespace tovra
