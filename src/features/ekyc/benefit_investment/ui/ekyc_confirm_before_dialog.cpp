/*
 * Builds a small card with a message, a red note and two buttons stacked in one column, and paints
 * its own rounded white background. Each button runs the callback its opener passed in; this class
 * does not close itself on a press, so what follows is left to those callbacks.
 */
#include "features/ekyc/benefit_investment/ui/ekyc_confirm_before_dialog.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tovra::ekyc {

EkycConfirmBeforeDialog::EkycConfirmBeforeDialog(std::function<void()> onVerifyNow,
                                                 std::function<void()> onLater, QWidget *parent)
    : QWidget(parent)
{
    const ThemeData &theme = ThemeModel::current();
    // The painted card has round corners; without this attribute the area outside them would not
    // stay see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    // Leaves a scaled margin of 24 on both sides, cut down to whole pixels: with a screen of 360
    // and a scale of one, the width is 360 - 48 = 312. The height is left to the layout, since the
    // texts wrap.
    setFixedWidth(int(SizeConfig::screenWidth() - 2 * SizeConfig::calculateWidth(24)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 24, 20, 20);
    column->setSpacing(12);
    auto *text = new QLabel(i18n(QStringLiteral("ekyc_confirm_before_message")), this);
    text->setWordWrap(true);
    text->setStyleSheet(theme.bodyMedium.styleSheet());
    column->addWidget(text);
    auto *note = new QLabel(i18n(QStringLiteral("ekyc_confirm_before_note")), this);
    note->setWordWrap(true);
    note->setStyleSheet(theme.bodyMedium.withColor(QColor(palette::kNoteRed)).styleSheet());
    column->addWidget(note);
    column->addSpacing(4);
    column->addWidget(
        new RoundedTovraButton({.title = i18n(QStringLiteral("ekyc_confirm_before_verify_now")),
                                .onPressed = std::move(onVerifyNow)},
                               this));
    // Swaps the colours, with the page background as fill and the primary colour as text, so that
    // this choice looks weaker than the one above.
    column->addWidget(
        new RoundedTovraButton({.title = i18n(QStringLiteral("ekyc_confirm_before_later")),
                                .onPressed = std::move(onLater),
                                .fillColor = theme.scaffoldBackgroundColor,
                                .textColor = theme.primaryColor},
                               this));
}

void EkycConfirmBeforeDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

} // namespace tovra::ekyc
