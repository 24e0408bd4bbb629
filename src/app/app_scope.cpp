#include "app/app_scope.h"

#include "features/community/cm_providers.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "widgets/theme/theme_bloc.h"

namespace tovra {

AppScope::AppScope(AppChangeNotifier &appState, PreferenceReader themePreferences)
    : m_appState(appState)
    , m_themePreferences(std::move(themePreferences))
    , m_cmProviders(std::make_unique<community::CmProviders>())
{
    community::setCmProviders(m_cmProviders.get());
}

AppScope::~AppScope()
{
    if (m_liveStockBloc)
        m_liveStockBloc->close();
    if (m_themeBloc)
        m_themeBloc->dispose();
}

ThemeBloc &AppScope::themeBloc()
{
    if (!m_themeBloc)
        m_themeBloc = std::make_unique<ThemeBloc>(m_themePreferences);
    return *m_themeBloc;
}

live_stock::LiveStockBloc &AppScope::liveStockBloc()
{
    if (!m_liveStockBloc)
        m_liveStockBloc = std::make_unique<live_stock::LiveStockBloc>();
    return *m_liveStockBloc;
}

} // namespace tovra
