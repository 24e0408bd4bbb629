/*
 * Lays out the introduction to enrolment: a heading, a description, a tinted note and an
 * activation button in a scrollable column under the app bar. Nothing is stored in the screen; the
 * activate, back and info callbacks are moved into the widgets that fire them. Text comes from
 * i18n keys and sizes from the shared style helpers.
 */
#include "features/totp/ui/screen/totp_screen.h"

#include "core/i18n.h"
#include "features/totp/ui/widget/totp_app_bar.h"
#include "features/totp/ui/widget/totp_style.h"
#include "features/totp/ui/widget/totp_wrapper.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/fill_background.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::totp {

namespace {

/// The tinted note with its bold heading and two bullet lines.
QWidget *totpNoteBox()
{
    // The bullet and its indent are plain characters in front of the translated text, so
    // translations should not bring their own.
    const QString bullet = QStringLiteral("   •   ");
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("totpNote"));
    fillBackground(*box, kTotpNoteBackground);
    // Three quarters of the page padding, in whole pixels: multiplying first keeps precision, and
    // the division rounds down, so 18 gives 54 / 4 = 13.
    const int padding = totpPadding() * 3 / 4;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(4);
    column->addWidget(
        totpLabel(i18n(QStringLiteral("totp_note")), totpTextStyle(14, 700, kTotpWarningColor)));
    // Another note line needs only another key here; the keys must be plain ASCII or Latin-1 for
    // this conversion.
    for (const char *key : {"totp_note_share", "totp_note_device"})
        column->addWidget(totpLabel(bullet + i18n(QString::fromLatin1(key)), totpTextStyle(14)));
    return box;
}

} // namespace

TotpScreen::TotpScreen(std::function<void()> onActivate, std::function<void()> onBack,
                       std::function<void()> onInfo, QWidget *parent)
    : QWidget(parent)
{
    const int padding = totpPadding();
    auto *scroll =
        new ScrollPage({.margins = QMargins(padding, 24, padding, padding), .spacing = 12});
    QVBoxLayout *column = scroll->column();
    column->addWidget(totpLabel(i18n(QStringLiteral("totp_setup_heading")),
                                ThemeModel::current().headlineMedium));
    column->addWidget(totpLabel(i18n(QStringLiteral("totp_setup_description")), totpTextStyle(14)));
    column->addWidget(totpNoteBox());
    // When the content is shorter than the page, the stretch pushes the button to the bottom;
    // otherwise it shrinks to nothing.
    column->addStretch(1);
    auto *button = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("totp_activate")), .onPressed = std::move(onActivate)});
    button->setObjectName(QStringLiteral("totpActivate"));
    button->setFixedHeight(48);
    column->addWidget(button);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TotpWrapper(new TotpAppBar(i18n(QStringLiteral("totp_method_title")),
                                                     true, std::move(onBack), std::move(onInfo)),
                                      scroll));
}

} // namespace tovra::totp
