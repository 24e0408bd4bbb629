#include "support/screenshot_folder.h"

#include <QDir>
#include <QTemporaryDir>

namespace tovra::test {

QString screenshotFolder()
{
    const QString requested = qEnvironmentVariable("TOVRA_SCREENSHOT_DIR");
    if (!requested.isEmpty()) {
        QDir().mkpath(requested);
        return requested;
    }
    static const QTemporaryDir scratch;
    return scratch.path();
}

} // namespace tovra::test
