#include "app/app_scope.h"

#include "widgets/theme/theme_bloc.h"

namespace tovra {

AppScope::AppScope(AppChangeNotifier &appState, PreferenceReader themePreferences)
    : m_appState(appState), m_themePreferences(std::move(themePreferences))
{}

AppScope::~AppScope()
{
    if (m_themeBloc)
        m_themeBloc->dispose();
}

ThemeBloc &AppScope::themeBloc()
{
    if (!m_themeBloc)
        m_themeBloc = std::make_unique<ThemeBloc>(m_themePreferences);
    return *m_themeBloc;
}

} // namespace tovra
