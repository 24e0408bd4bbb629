/*
 * Loads one event-loop turn after construction, so listeners added right after it still hear the
 * change; a missing reader or preference means light.
 */
#include "widgets/theme/theme_bloc.h"

#include <QTimer>

namespace tovra {

ThemeBloc::ThemeBloc(PreferenceReader reader, QObject *parent)
    : CoreChangeNotifier(parent), m_reader(std::move(reader)), m_key(QStringLiteral("theme"))
{
    QTimer::singleShot(0, this, [this] { load(); });
}

void ThemeBloc::load()
{
    if (isDisposed())
        return;
    m_dark = m_reader ? m_reader(m_key).value_or(false) : false;
    m_loaded = true;
    notifyListeners();
}

} // namespace tovra
