#pragma once

#include <QString>
#include <QStringList>

#include <any>
#include <optional>

namespace tovra::tour {

/// A sample argument for a route's page; empty for pages without one. Each feature adds its
/// routes' samples here: a route whose page needs an argument must have one, or the tour fails.
[[nodiscard]] std::any sampleArgument(const QString &routeName);

/// What the command line asks of the tour.
struct TourOptions
{
    QString outputFolder = QStringLiteral("build/screens/tour");
    bool help = false;
    /// The sandbox clock stands in the evening after the session, so the pages show a closed
    /// market.
    bool closedMarket = false;
    /// The language chosen before the first page, as the language page chooses it.
    QString language = QStringLiteral("vi");
};

/// The options of `arguments` (the program name first); none, with `error` set, for an unknown
/// option, an unsupported language or a second folder.
[[nodiscard]] std::optional<TourOptions> parseTourOptions(const QStringList &arguments,
                                                          QString *error);
[[nodiscard]] QString tourUsage();

} // namespace tovra::tour
