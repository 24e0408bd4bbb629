/*
 * Decides from one environment variable, read afresh on each call, where pictures go and whether
 * to wait for them.
 */
#include "support/screenshot_folder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace tovra::test {

QString screenshotFolder()
{
    const QString requested = qEnvironmentVariable("TOVRA_SCREENSHOT_DIR");
    if (!requested.isEmpty()) {
        QDir().mkpath(requested);
        return requested;
    }
    // Created on the first call that needs it and shared by later ones.
    static const QTemporaryDir scratch;
    return scratch.path();
}

bool picturesAsked()
{
    return !qEnvironmentVariable("TOVRA_SCREENSHOT_DIR").isEmpty();
}

void settleForPicture(int ms)
{
    if (picturesAsked())
        QTest::qWait(ms);
}

} // namespace tovra::test
