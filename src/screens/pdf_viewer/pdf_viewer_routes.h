#pragma once

#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_settings.h"

#include <QString>
#include <QStringList>

namespace tovra::screens {

/// The document's address and the title of the viewer's app bar ("" when none).
struct PdfViewerArgs
{
    QString address;
    QString title;
};

/// Reached by its name alone.
inline constexpr RouteKey<PdfViewerArgs> kPdfViewerRoute{routes::kPdfViewer};

} // namespace tovra::screens

namespace tovra {

/// A link gives the document as a bare address or as [address, title].
template<> struct RouteArgumentReader<screens::PdfViewerArgs>
{
    [[nodiscard]] static screens::PdfViewerArgs read(const RouteSettings &settings)
    {
        if (const auto *args = std::any_cast<screens::PdfViewerArgs>(&settings.arguments))
            return *args;
        if (const auto *pair = std::any_cast<QStringList>(&settings.arguments);
            pair && pair->size() == 2)
            return {pair->at(0), pair->at(1)};
        return {routeArgument<QString>(settings), QString()};
    }
};

} // namespace tovra
