/*
 * Turns off Qt's shared-memory drawing on X11 by setting an environment variable, which Qt's xcb
 * plugin reads when it starts.
 */
#include "app/window_system.h"

#include <QtGlobal>

namespace tovra {

void setUpWindowSystem()
{
    qputenv("QT_XCB_NO_MITSHM", "1");
}

} // namespace tovra
