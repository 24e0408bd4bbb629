/*
 * Tracks the chosen language and decides whether a tap may change it. onTap() moves the selection
 * at once, asks for confirmation, then either restores it or reports loading for one second and
 * returns true. Applying the locale is left to the caller.
 */
#include "features/account_tab/ui/language_view_model.h"

#include "core/i18n.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QCoroTimer>
#include <QPointer>

#include <chrono>

namespace tovra::account_tab {

LanguageViewModel::LanguageViewModel(NavigationServiceType &navigation, QObject *parent)
    : CoreChangeNotifier(parent), m_navigation(navigation)
{}

void LanguageViewModel::setLoading(bool loading)
{
    m_loading = loading;
    notifyListeners();
}

void LanguageViewModel::getSelectedIndex(const QString &locale)
{
    // indexOf() gives 1 for "en" and -1 for an unlisted locale, which leaves nothing selected.
    m_selectedIndex = int(m_locales.indexOf(locale));
    notifyListeners();
}

QString LanguageViewModel::getTitle(const QString &locale)
{
    if (locale == QLatin1String("vi"))
        return QStringLiteral("Vietnamese");
    if (locale == QLatin1String("en"))
        return QStringLiteral("English");
    return {};
}

QCoro::Task<bool> LanguageViewModel::onTap(int index)
{
    if (index == m_selectedIndex)
        co_return false;
    const QPointer<LanguageViewModel> self(this);
    const int previous = m_selectedIndex;
    m_selectedIndex = index;
    notifyListeners();
    const QString title = i18n(QStringLiteral("language")) + QLatin1Char('?');
    auto asking = m_navigation.showConfirmDialog(title);
    const bool confirmed = co_await std::move(asking);
    // The model may be destroyed during either wait, so no member is touched before this test.
    if (!self)
        co_return false;
    if (!confirmed) {
        // A refusal puts the mark back on the earlier row.
        m_selectedIndex = previous;
        notifyListeners();
        co_return false;
    }
    setLoading(true);
    co_await QCoro::sleepFor(std::chrono::seconds(1));
    if (!self)
        co_return false;
    setLoading(false);
    co_return true;
}

} // namespace tovra::account_tab
