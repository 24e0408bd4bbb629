#pragma once

#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_settings.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

class QWidget;

namespace tovra {

/// Builds the page of a route from its request; throws RouteArgumentError for a wrong argument.
using PageFactory = std::function<QWidget *(const RouteSettings &settings)>;

/// Which settings the pushed page carries: the request's, none, or a fixed name of its own.
enum class RouteSettingsRule : quint8 { Request, None, Own };

/// One row of the route table.
struct RouteEntry
{
    QString name;
    RouteTransition transition = RouteTransition::Plain;
    RouteSettingsRule settingsRule = RouteSettingsRule::Request;
    QString ownName;
};

/// What `generateRoute` returns: a builder of the page, how it enters and what it carries.
struct GeneratedRoute
{
    std::function<QWidget *()> build;
    RouteTransition transition = RouteTransition::Plain;
    std::optional<RouteSettings> settings;
};

/// The one table that turns a route name and its argument into a page. Features register the
/// page factories of their routes; a route without a factory shows the missing-route page.
class RouteTable
{
public:
    RouteTable();

    /// Every known route, in the order names are compared.
    [[nodiscard]] const std::vector<RouteEntry> &entries() const { return m_entries; }
    [[nodiscard]] const RouteEntry *find(const QString &name) const;

    /// Installs the page factory of a known route: `factory(argument)`, or `factory()` for a key
    /// without an argument. A name the table does not have, or one that has its page already,
    /// throws std::logic_error: every route has one owner, found at start-up.
    template<class Args, class Factory>
    void registerPage(const RouteKey<Args> &key, Factory factory)
    {
        if constexpr (std::is_void_v<Args>) {
            static_assert(std::is_invocable_r_v<QWidget *, const Factory &>,
                          "the page of a route without an argument is built from nothing");
            installPage(key.name(), [build = std::move(factory)](const RouteSettings &) {
                return static_cast<QWidget *>(build());
            });
        } else {
            static_assert(std::is_invocable_r_v<QWidget *, const Factory &, Args>,
                          "the page factory takes the route's argument");
            installPage(key.name(), [build = std::move(factory)](const RouteSettings &settings) {
                return static_cast<QWidget *>(build(RouteArgumentReader<Args>::read(settings)));
            });
        }
    }
    [[nodiscard]] bool hasPage(const QString &name) const { return m_factories.contains(name); }

    /// Reports the screen view, then resolves the request. The page is built when the route is
    /// pushed; a wrong argument throws RouteArgumentError from `build` to the pushing side.
    [[nodiscard]] GeneratedRoute generateRoute(const RouteSettings &settings) const;

    /// The text of the page shown for a name without a page: "No path for " and the name.
    [[nodiscard]] static QString missingRouteText(const std::optional<QString> &name);
    /// The back of that page's app bar.
    void setMissingPageBack(std::function<void()> back) { m_missingPageBack = std::move(back); }

private:
    void installPage(const QString &name, PageFactory factory);

    std::vector<RouteEntry> m_entries;
    QHash<QString, std::size_t> m_index;
    QHash<QString, PageFactory> m_factories;
    std::function<void()> m_missingPageBack;
};

} // namespace tovra
