#pragma once

#include <QColor>
#include <QList>
#include <QPointF>

namespace tovra {

struct BoxShadow
{
    QColor color;
    QPointF offset;
    double blurRadius = 0;
    double spreadRadius = 0;

    bool operator==(const BoxShadow &) const = default;
};

namespace decoration_default {

/// The standard card shadow: black at alpha 10, offset (0, 4), blur 12, spread 4.
[[nodiscard]] const QList<BoxShadow> &boxShadowDefault();

} // namespace decoration_default

} // namespace tovra
