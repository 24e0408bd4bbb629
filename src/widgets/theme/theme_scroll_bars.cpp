#include "widgets/theme/theme_scroll_bars.h"

#include "widgets/theme/theme_model.h"

#include <QApplication>

namespace tovra {

namespace {

constexpr int kScrollBarThickness = 6;

} // namespace

QString themeScrollBarStyleSheet()
{
    const ThemeData &theme = ThemeModel::current();
    return QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: %1px; margin: 0; }"
               "QScrollBar:horizontal { background: transparent; height: %1px; margin: 0; }"
               "QScrollBar::handle { background: %2; border-radius: %3px; }"
               "QScrollBar::handle:vertical { min-height: 24px; }"
               "QScrollBar::handle:horizontal { min-width: 24px; }"
               "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %4; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none;"
               " background: none; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(kScrollBarThickness)
        .arg(theme.disabledColor.name(QColor::HexArgb))
        .arg(kScrollBarThickness / 2)
        .arg(theme.unselectedWidgetColor.name(QColor::HexArgb));
}

void installThemeScrollBars()
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (application)
        application->setStyleSheet(themeScrollBarStyleSheet());
}

} // namespace tovra
