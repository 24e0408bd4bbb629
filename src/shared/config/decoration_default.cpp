/*
 * Supplies the default shadow list as one shared constant, built on the first call.
 */
#include "shared/config/decoration_default.h"

namespace tovra::decoration_default {

const QList<BoxShadow> &boxShadowDefault()
{
    static const QList<BoxShadow> shadows{
        BoxShadow{QColor::fromRgba(0x0A000000), QPointF(0, 4), 12, 4}};
    return shadows;
}

} // namespace tovra::decoration_default
