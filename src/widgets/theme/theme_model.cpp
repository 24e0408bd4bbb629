/*
 * Builds the light theme, holds the one theme that widgets read, and turns text styles into fonts
 * and style-sheet text. init() sets the primary font; a theme copies its name when it is built,
 * while TextStyle looks it up on each call. setCurrent() assigns into the object that current()
 * returns, so references taken earlier see the new theme, but nothing repaints by itself.
 */
#include "widgets/theme/theme_model.h"
#include "widgets/theme/palette.h"

namespace tovra {

namespace {

// A function-local static exists from its first use, so other files' static initialisers can reach
// it in whatever order they run.
QString &themeModelPrimaryFont()
{
    static QString font;
    return font;
}

ThemeData themeModelBuildLight()
{
    ThemeData theme;
    theme.dark = false;
    theme.fontFamily = ThemeModel::primaryFont();
    const QColor primary(palette::kPrimary);
    theme.primaryColor = primary;
    theme.primaryLightColor = primary;
    theme.indicatorColor = primary;
    theme.cursorColor = primary;
    theme.primaryDarkColor = QColor(palette::kPrimaryDark);
    theme.scaffoldBackgroundColor = Qt::white;
    theme.canvasColor = QColor(palette::kCanvas);
    theme.splashColor = Qt::transparent;
    theme.highlightColor = Qt::transparent;
    // kShadow has an alpha of 0x0A, about 4 %; built without fromRgba it would be opaque black.
    theme.shadowColor = QColor::fromRgba(palette::kShadow);
    theme.cardShadowColor = QColor::fromRgba(palette::kShadow);
    theme.secondaryHeaderColor = QColor(palette::kTextSecondary);
    theme.disabledColor = QColor(palette::kDisabled);
    theme.unselectedWidgetColor = QColor(palette::kTextHint);
    theme.dividerColor = QColor(palette::kDivider);
    theme.errorColor = QColor(palette::kLoss);
    QColor selectedRow(palette::kSelectedRowTint);
    // The tint is opaque in the palette; at 20 % alpha the row's own background shows through it.
    selectedRow.setAlphaF(0.2f);
    theme.selectedRowColor = selectedRow;
    theme.snackBarBackgroundColor = QColor(palette::kSnackBar);

    theme.appBar = AppBarStyle{0,
                               Qt::transparent,
                               Qt::white,
                               true,
                               true,
                               TextStyle{20, 700, 30, QColor(palette::kTextStrong)},
                               QColor(palette::kIcon)};
    theme.tabBar = TabBarStyle{TextStyle{16, 400, 24}, TextStyle{16, 400, 24}};

    const QColor unselected(palette::kTextHint);
    theme.bottomNavigation = BottomNavigationStyle{Qt::white,
                                                   5,
                                                   true,
                                                   true,
                                                   true,
                                                   true,
                                                   24,
                                                   primary,
                                                   unselected,
                                                   TextStyle{12, 500, 20, primary},
                                                   TextStyle{12, 500, 20, unselected}};

    // Styles that name no colour take TextStyle's default black; labelLarge sets white.
    theme.displayLarge = {24, 700, 36};
    theme.displayMedium = {20, 700, 30};
    theme.displaySmall = {18, 700, 28};
    theme.headlineMedium = {16, 700, 24};
    theme.headlineSmall = {14, 500, 24};
    theme.titleLarge = {12, 500, 20};
    theme.titleMedium = {16, 500, 24};
    theme.titleSmall = {14, 500, 24};
    theme.bodyLarge = {12, 500, 20};
    theme.bodyMedium = {12, 400, 20};
    theme.bodySmall = {16, 700, 24};
    theme.labelLarge = {14, 700, 24, Qt::white};
    theme.labelSmall = {12, 500, 20};
    return theme;
}

ThemeData &themeModelCurrent()
{
    static ThemeData theme = [] {
        // The font must be set before the build, because the theme copies its name. This covers a
        // widget that reads the theme before anything has called init().
        if (themeModelPrimaryFont().isEmpty())
            ThemeModel::init();
        return themeModelBuildLight();
    }();
    return theme;
}

} // namespace

QFont TextStyle::font() const
{
    // Falls back to Roboto so that a style used before init() does not ask for an empty family.
    // The line height is left out, since QFont has no such setting.
    QFont result(ThemeModel::primaryFont().isEmpty() ? QStringLiteral("Roboto")
                                                     : ThemeModel::primaryFont());
    result.setPixelSize(size);
    result.setWeight(QFont::Weight(weight));
    return result;
}

TextStyle TextStyle::withColor(const QColor &other) const
{
    TextStyle copy = *this;
    copy.color = other;
    return copy;
}

TextStyle TextStyle::withWeight(int other) const
{
    TextStyle copy = *this;
    copy.weight = other;
    return copy;
}

QString TextStyle::styleSheet() const
{
    const QString family =
        ThemeModel::primaryFont().isEmpty() ? QStringLiteral("Roboto") : ThemeModel::primaryFont();
    // The two-argument arg() fills %1 and %2 in one pass, so a percent sign in the family name is
    // not taken for a marker at that step. The colour is written as #AARRGGBB, which keeps its
    // alpha.
    return QStringLiteral("color: %1; font-family: '%2'; font-size: %3px; font-weight: %4;")
        .arg(color.name(QColor::HexArgb), family)
        .arg(size)
        .arg(weight);
}

QColor ThemeData::primarySwatch(int shade) const
{
    static constexpr int kAlphas[] = {0x19, 0x33, 0x4C, 0x66, 0x7F, 0x99, 0xB2, 0xCC, 0xE5, 0xFF};
    // Index 0 is for shades up to 50; above that the hundreds digit picks the entry, held to 1..9.
    // So 50 gives alpha 0x19, 75 gives 0x33, 250 gives 0x4C, and 900 or more gives 0xFF, the full
    // colour.
    const int index = shade <= 50 ? 0 : qBound(1, shade / 100, 9);
    QColor color = primaryColor;
    color.setAlpha(kAlphas[index]);
    return color;
}

// The light theme takes the font name as it is now, so init() has to run before construction for
// fontFamily to be filled.
ThemeModel::ThemeModel() : m_light(themeModelBuildLight()), m_dark() {}

void ThemeModel::init()
{
    // The desktop build never runs on iOS, whose system font would be "San".
    themeModelPrimaryFont() = QStringLiteral("Roboto");
}

const QString &ThemeModel::primaryFont()
{
    return themeModelPrimaryFont();
}

const ThemeData &ThemeModel::current()
{
    return themeModelCurrent();
}

void ThemeModel::setCurrent(const ThemeData &theme)
{
    themeModelCurrent() = theme;
}

} // namespace tovra
