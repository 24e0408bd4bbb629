/*
 * Builds a confirmation from a caller-supplied picture, a title, a message and two buttons. Both
 * buttons meet in finish, which picks the callback and the dialog result from the same flag, so
 * the two cannot disagree.
 */
#include "widgets/dialogs/reversed_confirm_dialog_widget.h"

#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/dialogs/dialog_button.h"
#include "widgets/dialogs/dialog_parts.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra {

ReversedConfirmDialogWidget::ReversedConfirmDialogWidget(std::function<void()> onConfirm,
                                                         std::function<void()> onCancel,
                                                         QWidget *image, const QString &title,
                                                         const QString &message,
                                                         const QString &confirmText,
                                                         const QString &cancelText, QWidget *parent)
    : DialogCard(8, parent, ThemeModel::current().scaffoldBackgroundColor)
    , m_onConfirm(std::move(onConfirm))
    , m_onCancel(std::move(onCancel))
{
    const ThemeData &theme = ThemeModel::current();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 24, 16, 16);
    layout->setSpacing(8);
    // The picture is optional. Once given, it belongs to the dialog and is deleted with it, so the
    // caller must neither delete it nor use it in a second dialog. The extra gap is added only
    // with a picture.
    if (image) {
        image->setParent(this);
        layout->addWidget(image, 0, Qt::AlignHCenter);
        layout->addSpacing(8);
    }
    layout->addWidget(makeDialogLabel(title, QStringLiteral("title"),
                                      theme.headlineMedium.withColor(QColor(palette::kTextStrong)),
                                      this, true));
    layout->addWidget(makeDialogLabel(message, QStringLiteral("message"),
                                      theme.bodyMedium.withColor(theme.secondaryHeaderColor), this,
                                      true));
    // With the column's own spacing of 8, the buttons stand 24 below the message.
    layout->addSpacing(16);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_cancel = makeDialogRoundedButton(
        cancelText, [this] { finish(false); }, this, DialogButton::outlined());
    m_confirm = makeDialogRoundedButton(
        confirmText, [this] { finish(true); }, this);
    // The order of these calls sets the order on screen, and the equal stretch of 1 keeps both
    // buttons the same width however long their texts are.
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_confirm, 1);
    layout->addLayout(buttons);
}

void ReversedConfirmDialogWidget::finish(bool confirmed)
{
    // finish(true) closes with true and goes on to m_onConfirm; finish(false) closes with false
    // and goes on to m_onCancel.
    closeDialogThen(confirmed ? m_onConfirm : m_onCancel, confirmed);
}

} // namespace tovra
