/*
 * Lays out the invitation dialog from top to bottom: a closing cross, a picture, two texts and the
 * main button. Sizes come from the screen width when the dialog is built and aren't updated
 * afterwards. The cross calls closeDialog(), while the button only runs the caller's action.
 */
#include "features/magazine/ui/education/edu_first_time_dialog.h"

#include "core/i18n.h"
#include "features/magazine/ui/magazine_style.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::magazine {

EducationFirstTimeUser::EducationFirstTimeUser(std::function<void()> action, QWidget *parent)
    : DialogCard(16, parent)
{
    setObjectName(QStringLiteral("EducationFirstTimeUser"));
    const int width = int(SizeConfig::screenWidth() - 48);
    // Leaves 24 pixels on each side but never goes below 280: a 390-pixel screen gives 342, a
    // 300-pixel one gives 280 and not 252.
    setFixedWidth(std::max(280, width));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(12);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    auto *close = new TapArea([this] { closeDialog(); }, this);
    close->setObjectName(QStringLiteral("firstTimeClose"));
    close->setCursor(Qt::PointingHandCursor);
    close->setFixedSize(24, 24);
    // The cross has no layout, so the picture is placed by hand and fills the 24 by 24 tap area
    // exactly.
    magazinePicture(QStringLiteral("edu/edu_exit.svg"), QSize(24, 24), close)->move(0, 0);
    closeRow->addWidget(close);
    column->addLayout(closeRow);
    // Two thirds of the screen width at a 4:3 ratio; 390 gives 260 by 195.
    const int side = int(SizeConfig::screenWidth() * 2 / 3);
    column->addWidget(
        magazinePicture(QStringLiteral("edu/edu_frist_time.png"), QSize(side, side * 3 / 4), this),
        0, Qt::AlignHCenter);
    auto *title = magazineLabel(i18n(QStringLiteral("magazine_first_time_title"),
                                     {{QStringLiteral("colour"), palette::css(palette::kOrange)}}),
                                22, 800, magazineTextColor(), this);
    // The translation receives a colour to use in its markup, so the label must read it as rich
    // text.
    title->setTextFormat(Qt::RichText);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *text = magazineLabel(i18n(QStringLiteral("magazine_first_time_text")), 14, 400,
                               magazineMutedColor(), this);
    text->setTextFormat(Qt::RichText);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto *button = new RoundedTovraButton({.title = i18n(QStringLiteral("magazine_view_now")),
                                           .onPressed =
                                               [action = std::move(action)] {
                                                   // An empty function would throw when called, so a
                                                   // dialog without an action has a button that does
                                                   // nothing.
                                                   if (action)
                                                       action();
                                               }},
                                          this);
    button->setObjectName(QStringLiteral("firstTimeAction"));
    column->addWidget(button);
}

} // namespace tovra::magazine
