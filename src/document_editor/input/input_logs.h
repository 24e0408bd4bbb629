/*
 * Keeps the editor's log names in one place and wraps editorLog for the input method and gesture
 * ones, so their callers pass only level and message.
 */
#pragma once

#include "document_editor/infrastructure/editor_log.h"

namespace tovra::document_editor {

inline constexpr const char *kKeysLog = "editor.keys";
inline constexpr const char *kImeLog = "editor.ime";
inline constexpr const char *kGesturesLog = "editor.gestures";

inline void imeLog(LogLevel level, const QString &message)
{
    editorLog(kImeLog, level, message);
}

inline void gesturesLog(LogLevel level, const QString &message)
{
    editorLog(kGesturesLog, level, message);
}

} // namespace tovra::document_editor
