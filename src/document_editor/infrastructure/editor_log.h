#pragma once

#include <QString>

#include <functional>

namespace tovra::document_editor {

/// Loggers of the layout, style and scrolling code.
inline constexpr const char *kLayoutLogger = "editor.layout";
inline constexpr const char *kStyleLogger = "editor.style";
inline constexpr const char *kScrollingLogger = "editor.scrolling";

enum class LogLevel : int { finest, finer, fine, info, warning, severe };

/// Writes one line on a named logger ("attributions", "editor", "editor.ops", ...). Without an
/// installed sink only warnings and errors reach the debug log: info lines come with every
/// keystroke. Lines never change behaviour.
void editorLog(const char *logger, LogLevel level, const QString &message);

using EditorLogSink = std::function<void(const QString &logger, LogLevel, const QString &)>;

/// Replaces where editor log lines go (the debug log by default); returns the previous sink.
EditorLogSink setEditorLogSink(EditorLogSink sink);

} // namespace tovra::document_editor
