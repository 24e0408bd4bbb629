#include "core/debug_log.h"

#include <QDebug>
#include <QLoggingCategory>

namespace tovra {

namespace {

LogSink &currentSink()
{
    static LogSink sink = [](const QString &line) { qDebug().noquote() << line; };
    return sink;
}

// The console sink writes nothing while the logging rules turn debug output off.
bool &consoleSink()
{
    static bool console = true;
    return console;
}

} // namespace

bool debugLogEnabled()
{
    if (!currentSink())
        return false;
    return !consoleSink() || QLoggingCategory::defaultCategory()->isDebugEnabled();
}

void debugLog(const QString &line)
{
    // Redacting costs more than most lines are worth: it runs only for a sink that writes.
    if (debugLogEnabled())
        currentSink()(redactSecrets(line));
}

LogSink setLogSink(LogSink sink)
{
    consoleSink() = false;
    return std::exchange(currentSink(), std::move(sink));
}

} // namespace tovra
