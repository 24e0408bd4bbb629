/*
 * Provides the buttons of dialogs in two forms: a QPushButton styled through a style sheet, and a
 * RoundedTovraButton configured from the same Look. Each form replaces the unset fields of a Look
 * with theme values when the button is created, so a later theme change does not reach existing
 * buttons.
 */
#include "widgets/dialogs/dialog_button.h"

#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/palette.h"

#include <QMouseEvent>

namespace tovra {

namespace {

QColor dialogButtonLighten(const QColor &color, double amount)
{
    const QColor hsl = color.toHsl();
    // Clamped because fromHslF() rejects values outside 0 to 1: 0.40 + 0.15 gives 0.55, while 0.95
    // + 0.15 stops at 1.0. Alpha is kept, so a transparent fill stays transparent.
    const double lightness = qBound(0.0, hsl.lightnessF() + amount, 1.0);
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(lightness), hsl.alphaF());
}

} // namespace

DialogButton::DialogButton(const QString &title, Look look, QWidget *parent)
    : QPushButton(title, parent)
{
    const ThemeData &theme = ThemeModel::current();
    const QColor fill = look.fill.value_or(theme.primaryColor);
    const TextStyle text = look.textStyle.value_or(theme.labelLarge);
    const QString border =
        look.border ? QStringLiteral("1px solid %1").arg(look.border->name(QColor::HexArgb))
                    : QStringLiteral("none");
    // HexArgb keeps the alpha channel; plain name() would turn the transparent fill of a text
    // button into opaque black. The arg() calls fill the lowest remaining markers, so their order
    // must match %1 to %5.
    setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: %2; border-radius: %3px; %4 }"
                       "QPushButton:pressed { background: %5; }")
            .arg(fill.name(QColor::HexArgb), border)
            .arg(look.radius)
            .arg(text.styleSheet(), dialogButtonLighten(fill, 0.15).name(QColor::HexArgb)));
    setFixedHeight(look.height);
    setMinimumWidth(88);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

// Qt sends the second press of a double click here, and the default handler would treat it as a
// normal press. Accepting it without pressing the button means the following release emits no
// click, and the event does not travel on to the parent.
void DialogButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

DialogButton::Look DialogButton::outlined(std::optional<QColor> labelColor)
{
    const ThemeData &theme = ThemeModel::current();
    Look look;
    look.fill = QColor(Qt::white);
    look.border = QColor(palette::kButtonBorder);
    look.textStyle = theme.labelLarge.withColor(labelColor.value_or(theme.secondaryHeaderColor));
    return look;
}

DialogButton *DialogButton::textButton(const QString &title, QWidget *parent,
                                       std::optional<TextStyle> style)
{
    const ThemeData &theme = ThemeModel::current();
    Look look;
    look.fill = QColor(Qt::transparent);
    look.textStyle = style.value_or(TextStyle{14, 500, 20, theme.primaryColor});
    look.radius = 4;
    look.height = 36;
    auto *button = new DialogButton(title, look, parent);
    // Appended after the constructor's rules: with equal selectors the later one wins, so this
    // pressed background replaces the lightened fill.
    button->setStyleSheet(button->styleSheet() +
                          QStringLiteral("QPushButton { padding: 0 8px; }"
                                         "QPushButton:pressed { background: %1; }")
                              .arg(palette::css(palette::kPrimaryPressed)));
    return button;
}

RoundedTovraButton *makeDialogRoundedButton(const QString &title, std::function<void()> onPressed,
                                            QWidget *parent, const DialogButton::Look &look)
{
    const ThemeData &theme = ThemeModel::current();
    const TextStyle text = look.textStyle.value_or(theme.labelLarge);
    RoundedTovraButton::Args args;
    args.title = title;
    args.onPressed = std::move(onPressed);
    args.fillColor = look.fill.value_or(theme.primaryColor);
    args.borderColor = look.border;
    // Follows borderColor, so the flag and the colour cannot disagree.
    args.bordered = look.border.has_value();
    args.cornerRadius = look.radius;
    args.textStyle = text.font();
    args.textColor = text.color;
    auto *button = new RoundedTovraButton(std::move(args), parent);
    button->setFixedHeight(look.height);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace tovra
