#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tovra::document_editor {

/// The plain-text clipboard the operations copy to and paste from.
class EditorClipboard
{
public:
    virtual ~EditorClipboard() = default;

    virtual void setPlainText(const QString &text) = 0;
    /// Answers later from the event loop; none when the clipboard holds no text.
    virtual void readPlainText(std::function<void(std::optional<QString>)> done) = 0;
};

/// The system clipboard of the running Qt GUI application.
[[nodiscard]] std::unique_ptr<EditorClipboard> makeSystemClipboard();

} // namespace tovra::document_editor
