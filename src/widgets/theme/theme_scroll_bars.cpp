#include "widgets/theme/theme_scroll_bars.h"

#include "widgets/theme/theme_model.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>

namespace tovra {

namespace {

constexpr int kScrollBarThickness = 6;

/// Gives each scroll bar the sheet as it is first polished. A sheet on the application instead
/// would put every widget under the style-sheet style, which polishes and paints each of them
/// more slowly, though only scroll bars have rules.
class ScrollBarSheet final : public QObject
{
public:
    ScrollBarSheet(QString sheet, QObject *parent) : QObject(parent), m_sheet(std::move(sheet)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            auto *bar = qobject_cast<QScrollBar *>(watched);
            if (bar && bar->styleSheet().isEmpty())
                bar->setStyleSheet(m_sheet);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_sheet;
};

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
    if (!application)
        return;
    static QPointer<ScrollBarSheet> installed;
    if (installed)
        return;
    installed = new ScrollBarSheet(themeScrollBarStyleSheet(), application);
    application->installEventFilter(installed);
}

} // namespace tovra
