/*
 * Gives the test process its own folder tree by pointing environment variables into it, and
 * deletes the tree at exit.
 */
#include "support/test_folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace tovra::test {

namespace {

QString &rootFolder()
{
    static QString root;
    return root;
}

void removeRootFolder()
{
    // Runs after the statics created during the tests were destroyed, so what they wrote back
    // on their way out goes too.
    if (!rootFolder().isEmpty())
        QDir(rootFolder()).removeRecursively();
}

void pointAt(const char *variable, const QString &folder)
{
    QDir().mkpath(folder);
    qputenv(variable, QFile::encodeName(folder));
}

} // namespace

void isolateTestFolders()
{
    // Picks its place before `TMPDIR` is changed below.
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/tovra-test-XXXXXX"));
    if (!root.isValid())
        std::abort();
    // `root` is a local object and would otherwise delete the folder when this function returns.
    root.setAutoRemove(false);
    rootFolder() = root.path();
    // Registered after the first `rootFolder` call: exit work runs in reverse order, so the stored
    // path still exists when the handler reads it.
    std::atexit(removeRootFolder);

    pointAt("HOME", root.path() + QStringLiteral("/home"));
    pointAt("XDG_DATA_HOME", root.path() + QStringLiteral("/data"));
    pointAt("XDG_CACHE_HOME", root.path() + QStringLiteral("/cache"));
    pointAt("XDG_CONFIG_HOME", root.path() + QStringLiteral("/config"));
    pointAt("XDG_STATE_HOME", root.path() + QStringLiteral("/state"));
    pointAt("TMPDIR", root.path() + QStringLiteral("/tmp"));
    const QString runtime = root.path() + QStringLiteral("/runtime");
    pointAt("XDG_RUNTIME_DIR", runtime);
    // The runtime folder is for its owner alone, as the XDG rules demand.
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Names a socket that is not created here.
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            "unix:path=" + QFile::encodeName(root.path() + QStringLiteral("/no-session-bus")));
}

QString testFoldersRoot()
{
    return rootFolder();
}

} // namespace tovra::test
