/*
 * Builds the common body of the referral dialogs as one column: icon, title, text and an "ok"
 * button that calls closeDialog(). Derived dialogs supply the icon path, the texts and the
 * alignment through the constructor, and add nothing to the layout themselves.
 */
#include "features/ekyc/campaign/ui/referral_dialog_frame.h"

#include "core/i18n.h"
#include "features/ekyc/campaign/ui/referral_style.h"
#include "widgets/controls/rounded_tovra_button.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::ekyc {

ReferralDialogFrame::ReferralDialogFrame(const QString &icon, const QString &title,
                                         const QString &html, bool centred, QWidget *parent)
    : DialogCard(12, parent)
{
    // The width is fixed so that the wrapped labels grow downwards: 320 less the side margins of
    // 20 each leaves 280 pixels for text.
    setFixedWidth(320);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 24, 20, 20);
    column->setSpacing(12);
    column->addWidget(referralIcon(icon, 56, this), 0, Qt::AlignHCenter);
    auto *heading = referralLabel(title, 18, 700, referralText(), this);
    heading->setObjectName(QStringLiteral("referralDialogTitle"));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    // The final argument turns on rich text for the body; the title above is plain, so markup in
    // it would show as typed.
    auto *text = referralLabel(html, 14, 400, referralText(), this, true);
    text->setObjectName(QStringLiteral("referralDialogText"));
    if (centred)
        text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto *ok = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("ok")), .onPressed = [this] { closeDialog(); }}, this);
    ok->setObjectName(QStringLiteral("referralDialogOk"));
    column->addWidget(ok);
}

} // namespace tovra::ekyc
