#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace tovra {

/// One text style of the theme: pixel size, weight (100..900), line height in pixels, colour.
struct TextStyle
{
    int size = 14;
    int weight = 400;
    int lineHeight = 20;
    QColor color = Qt::black;

    [[nodiscard]] QFont font() const;
    [[nodiscard]] TextStyle withColor(const QColor &other) const;
    [[nodiscard]] TextStyle withWeight(int other) const;
    /// A label style sheet fragment: colour, size, weight and family.
    [[nodiscard]] QString styleSheet() const;
    bool operator==(const TextStyle &) const = default;
};

struct AppBarStyle
{
    int elevation = 4;
    QColor shadowColor = QColor(0, 0, 0);
    QColor backgroundColor = QColor(0xFF2196F3);
    bool darkStatusBar = false;
    bool centerTitle = false;
    TextStyle titleStyle{20, 500, 28, Qt::white};
    QColor iconColor = Qt::white;
    bool operator==(const AppBarStyle &) const = default;
};

struct TabBarStyle
{
    TextStyle labelStyle{14, 500, 20, Qt::black};
    TextStyle unselectedLabelStyle{14, 500, 20, Qt::black};
    bool operator==(const TabBarStyle &) const = default;
};

struct BottomNavigationStyle
{
    QColor backgroundColor = Qt::white;
    int elevation = 8;
    bool fixedLayout = false;
    bool showSelectedLabels = true;
    bool showUnselectedLabels = false;
    bool enableFeedback = true;
    int iconSize = 24;
    QColor selectedItemColor = QColor(0xFF2196F3);
    QColor unselectedItemColor = QColor::fromRgba(0x8A000000);
    TextStyle selectedLabelStyle{14, 400, 20, QColor(0xFF2196F3)};
    TextStyle unselectedLabelStyle{12, 400, 16, QColor::fromRgba(0x8A000000)};
    bool operator==(const BottomNavigationStyle &) const = default;
};

/// The colours and styles every screen reads. A default-constructed value is the toolkit's
/// plain theme (used as the dark theme); `ThemeModel::light()` is the application's own.
struct ThemeData
{
    bool dark = false;
    QString fontFamily;
    QColor primaryColor = QColor(0xFF2196F3);
    QColor primaryLightColor = QColor(0xFFBBDEFB);
    QColor primaryDarkColor = QColor(0xFF1976D2);
    QColor indicatorColor = QColor(0xFF2196F3);
    QColor cursorColor = QColor(0xFF2196F3);
    QColor scaffoldBackgroundColor = QColor(0xFFFAFAFA);
    QColor canvasColor = QColor(0xFFFAFAFA);
    QColor splashColor = QColor::fromRgba(0x66C8C8C8);
    QColor highlightColor = QColor::fromRgba(0x66BCBCBC);
    QColor shadowColor = QColor(0xFF000000);
    QColor cardShadowColor = QColor(0xFF000000);
    QColor secondaryHeaderColor = QColor(0xFFE3F2FD);
    QColor disabledColor = QColor::fromRgba(0x61000000);
    QColor unselectedWidgetColor = QColor::fromRgba(0x8A000000);
    QColor dividerColor = QColor::fromRgba(0x1F000000);
    QColor errorColor = QColor(0xFFD32F2F);
    QColor selectedRowColor = QColor(0xFFF5F5F5);
    QColor snackBarBackgroundColor = QColor(0xFF323232);

    AppBarStyle appBar;
    TabBarStyle tabBar;
    BottomNavigationStyle bottomNavigation;

    TextStyle displayLarge{57, 400, 64};
    TextStyle displayMedium{45, 400, 52};
    TextStyle displaySmall{36, 400, 44};
    TextStyle headlineMedium{28, 400, 36};
    TextStyle headlineSmall{24, 400, 32};
    TextStyle titleLarge{22, 400, 28};
    TextStyle titleMedium{16, 500, 24};
    TextStyle titleSmall{14, 500, 20};
    TextStyle bodyLarge{16, 400, 24};
    TextStyle bodyMedium{14, 400, 20};
    TextStyle bodySmall{12, 400, 16};
    TextStyle labelLarge{14, 500, 20};
    TextStyle labelSmall{11, 500, 16};

    /// Primary swatch shade for 50, 100, …, 900 (the primary colour at rising alpha).
    [[nodiscard]] QColor primarySwatch(int shade) const;
    bool operator==(const ThemeData &) const = default;
};

/// Builds the application's light theme and the plain theme given as the dark one.
class ThemeModel
{
public:
    ThemeModel();

    /// Sets the primary font; the root object calls it before each build of the shell.
    static void init();
    [[nodiscard]] static const QString &primaryFont();

    [[nodiscard]] const ThemeData &lightTheme() const { return m_light; }
    [[nodiscard]] const ThemeData &darkTheme() const { return m_dark; }
    [[nodiscard]] const ThemeData &themeFor(bool dark) const { return dark ? m_dark : m_light; }

    /// The theme that widgets read; the light theme until the shell installs another.
    [[nodiscard]] static const ThemeData &current();
    static void setCurrent(const ThemeData &theme);

private:
    ThemeData m_light;
    ThemeData m_dark;
};

} // namespace tovra
