/*
 * Builds the dialog that asks for confirmation before an account deletion: a picture, a title, a
 * text, a note in the error colour and two buttons. It only reports the answer, closing with false
 * for cancel and true for confirm, and leaves the deletion itself to its caller.
 */
#include "features/account_tab/ui/delete_account_dialog.h"

#include "core/i18n.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::account_tab {

DeleteAccountDialog::DeleteAccountDialog(QWidget *parent) : DialogCard(16, parent)
{
    setObjectName(QStringLiteral("deleteAccountDialog"));
    const ThemeData &theme = ThemeModel::current();
    // With a fixed width the wrapped labels grow in height instead of widening the card.
    setFixedWidth(340);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 24, 20, 20);
    column->setSpacing(10);
    auto *picture = new QSvgWidget(
        assetsDir() + QStringLiteral("/images/dailog/delete_account/dl_ac.svg"), this);
    picture->setFixedSize(100, 100);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    auto *title = new QLabel(i18n(QStringLiteral("account_delete_request_title")), this);
    title->setFont(theme.titleMedium.withWeight(700).font());
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *text = new QLabel(i18n(QStringLiteral("account_delete_request_text")), this);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(theme.bodyMedium.font());
    column->addWidget(text);
    // The tags make QLabel treat the note as rich text, so the translated strings are read as HTML
    // too. One arg() call with three strings fills the places in a single pass, and a "%1" inside
    // a translation is left alone.
    auto *note = new QLabel(QStringLiteral("<span style=\"color:%1\"><b>%2</b>%3</span>")
                                .arg(theme.errorColor.name(),
                                     i18n(QStringLiteral("account_delete_note_label")),
                                     i18n(QStringLiteral("account_delete_note"))),
                            this);
    note->setWordWrap(true);
    // Regular weight, so that only the lead stands out in bold.
    note->setFont(theme.bodyMedium.font());
    column->addWidget(note);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // Drawn as an outline on a transparent fill, so that the confirm button, with its default
    // look, stands out.
    auto *cancel = new RoundedTovraButton({.title = i18n(QStringLiteral("cancel")),
                                           .onPressed = [this] { closeDialog(false); },
                                           .fillColor = QColor(Qt::transparent),
                                           .borderColor = theme.primaryColor,
                                           .textColor = theme.primaryColor,
                                           .bordered = true},
                                          this);
    auto *confirm = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("confirm")), .onPressed = [this] { closeDialog(true); }},
        this);
    confirm->setObjectName(QStringLiteral("deleteAccountConfirm"));
    // Equal stretch splits the row evenly: 340 less margins of 20 + 20 leaves 300, less the gap of
    // 12 leaves 288, so 144 points each if the titles fit.
    for (RoundedTovraButton *button : {cancel, confirm}) {
        button->setFixedHeight(48);
        buttons->addWidget(button, 1);
    }
    column->addLayout(buttons);
}

} // namespace tovra::account_tab
