#pragma once

#include "core/bases/core_change_notifier.h"

#include <functional>
#include <optional>

namespace tovra {

/// Holds the dark-mode flag read once from the "theme" preference.
class ThemeBloc final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    /// Reads the boolean preference named by its argument; none when it is absent.
    using PreferenceReader = std::function<std::optional<bool>(const QString &key)>;

    /// Starts loading on the next turn of the event loop (not awaited).
    explicit ThemeBloc(PreferenceReader reader, QObject *parent = nullptr);

    [[nodiscard]] const QString &key() const { return m_key; }
    [[nodiscard]] bool dark() const { return m_dark; }
    [[nodiscard]] bool isLoaded() const { return m_loaded; }

private:
    void load();

    PreferenceReader m_reader;
    QString m_key;
    bool m_dark = false;
    bool m_loaded = false;
};

} // namespace tovra
