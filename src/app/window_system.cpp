#include "app/window_system.h"

#include <QtGlobal>

namespace tovra {

void setUpWindowSystem()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

} // namespace tovra
