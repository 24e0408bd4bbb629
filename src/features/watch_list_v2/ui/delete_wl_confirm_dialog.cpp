/*
 * Builds a centred confirmation panel with a picture, a title and a description between a close
 * button and a confirm button. Both buttons report through the same callback, false from the close
 * button and true from confirm. The panel neither closes itself nor deletes anything: that is left
 * to the callback.
 */
#include "features/watch_list_v2/ui/delete_wl_confirm_dialog.h"

#include "core/i18n.h"
#include "features/watch_list/kit/watch_list_icon.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::watch_list_v2 {

DeleteWlConfirmDialog::DeleteWlConfirmDialog(Args args, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DeleteWlConfirmDialog"));
    // A plain child widget paints no background of its own, so without this the window behind
    // would show through.
    setAutoFillBackground(true);
    setMinimumWidth(300);
    const ThemeData &theme = ThemeModel::current();
    // Taken out of args once, then copied into both button handlers, which are called after the
    // constructor has returned.
    const auto close = std::move(args.close);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 20);
    auto *top = new QHBoxLayout;
    auto *dismiss = new QToolButton;
    dismiss->setObjectName(QStringLiteral("watchListDialogClose"));
    dismiss->setText(QStringLiteral("✕"));
    dismiss->setAutoRaise(true);
    connect(dismiss, &QToolButton::clicked, this, [close] {
        if (close)
            close(false);
    });
    top->addStretch(1);
    top->addWidget(dismiss);
    column->addLayout(top);
    auto *picture = new QLabel;
    picture->setPixmap(
        watch_list::watchListIcon(QStringLiteral("icons/watch_list/delete.svg")).pixmap(72, 72));
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
    // Only a missing title takes the standard text; a title given as an empty string is shown
    // empty.
    auto *title = new QLabel(args.title.value_or(i18n(QStringLiteral("watch_list_delete_title"))));
    title->setFont(theme.titleMedium.font());
    auto *description = new QLabel(
        args.description.value_or(i18n(QStringLiteral("watch_list_delete_description"))));
    // Without wrapping, a long description would widen the dialog instead of growing downwards.
    description->setWordWrap(true);
    for (QLabel *label : {title, description}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    auto *confirm = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("watch_list_delete")), .onPressed = [close] {
             if (close)
                 close(true);
         }});
    confirm->setObjectName(QStringLiteral("watchListDialogConfirm"));
    column->addSpacing(8);
    column->addWidget(confirm);
}

} // namespace tovra::watch_list_v2
