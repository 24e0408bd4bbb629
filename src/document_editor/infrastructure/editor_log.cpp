/*
 * Sends editor log lines to a replaceable sink, or to the debug log when none is set.
 */
#include "document_editor/infrastructure/editor_log.h"

#include "core/debug_log.h"

namespace tovra::document_editor {

namespace {

EditorLogSink &currentSink()
{
    // Created on first use, so logging works even during static initialisation.
    static EditorLogSink sink;
    return sink;
}

} // namespace

void editorLog(const char *logger, LogLevel level, const QString &message)
{
    const auto &sink = currentSink();
    if (sink) {
        sink(QString::fromLatin1(logger), level, message);
        return;
    }
    if (level >= LogLevel::warning)
        debugLog(QString::fromLatin1(logger) + QStringLiteral(": ") + message);
}

EditorLogSink setEditorLogSink(EditorLogSink sink)
{
    // Passing an empty function brings back the default output.
    auto previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

} // namespace tovra::document_editor
