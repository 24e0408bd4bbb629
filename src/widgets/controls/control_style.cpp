/*
 * Forwards colours and text styles from the current theme under short names for the shared
 * controls. The colour and style getters keep nothing: each goes through controlTheme(), so a
 * control that calls them while painting follows the theme current at that moment.
 */
#include "widgets/controls/control_style.h"

#include "shared/text/color_helper.h"
#include "widgets/theme/theme_model.h"

namespace tovra::ctl {

namespace {
const ThemeData &controlTheme()
{
    return ThemeModel::current();
}
} // namespace

QColor primaryColor()
{
    return controlTheme().primaryColor;
}
QColor disabledColor()
{
    return controlTheme().disabledColor;
}
QColor scaffoldBackgroundColor()
{
    return controlTheme().scaffoldBackgroundColor;
}
QColor dividerColor()
{
    return controlTheme().dividerColor;
}
QColor unselectedControlColor()
{
    return controlTheme().unselectedWidgetColor;
}
QColor errorColor()
{
    return controlTheme().errorColor;
}
QColor textColor()
{
    // Taken from the titleSmall style, so changing that style's colour recolours other text as
    // well, such as the doughnut chart's outside labels.
    return controlTheme().titleSmall.color;
}
QColor labelLargeColor()
{
    return controlTheme().labelLarge.color;
}
QColor titleMediumColor()
{
    return controlTheme().titleMedium.color;
}

QFont font(int pixelSize, int weight)
{
    // Roboto stands in while the theme names no font family.
    QFont f(ThemeModel::primaryFont().isEmpty() ? QStringLiteral("Roboto")
                                                : ThemeModel::primaryFont());
    f.setPixelSize(pixelSize);
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

QFont labelLarge()
{
    return controlTheme().labelLarge.font();
}
QFont titleSmall()
{
    return controlTheme().titleSmall.font();
}
QFont titleMedium()
{
    return controlTheme().titleMedium.font();
}
QFont bodyMedium()
{
    return controlTheme().bodyMedium.font();
}
QFont bodySmall()
{
    return controlTheme().bodySmall.font();
}
QFont displaySmall()
{
    return controlTheme().displaySmall.font();
}

QColor lighten(const QColor &color, double amount)
{
    return ColorParsing::lighten(color, amount);
}

} // namespace tovra::ctl
