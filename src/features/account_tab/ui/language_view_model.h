#pragma once

#include "core/bases/core_change_notifier.h"

#include <QCoroTask>
#include <QStringList>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::account_tab {

/// The language list: Vietnamese and English, the one in use checked.
class LanguageViewModel final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    explicit LanguageViewModel(NavigationServiceType &navigation, QObject *parent = nullptr);

    [[nodiscard]] const QStringList &locales() const { return m_locales; }
    [[nodiscard]] int selectedIndex() const { return m_selectedIndex; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    void setLoading(bool loading);

    void getSelectedIndex(const QString &locale);
    [[nodiscard]] static QString getTitle(const QString &locale);
    /// True when the language of row `index` is to be applied: asked and confirmed.
    [[nodiscard]] QCoro::Task<bool> onTap(int index);

private:
    NavigationServiceType &m_navigation;
    QStringList m_locales{QStringLiteral("vi"), QStringLiteral("en")};
    int m_selectedIndex = 0;
    bool m_loading = false;
};

} // namespace tovra::account_tab
