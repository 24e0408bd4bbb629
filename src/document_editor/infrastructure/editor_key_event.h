#pragma once

#include <QString>

class QKeyEvent;

namespace tovra::document_editor {

/// A hardware key as the keyboard actions see it: the logical key (a `Qt::Key`) and the four
/// modifiers by their own names, so that Meta is the Command key on macOS.
struct EditorKeyEvent
{
    int key = 0;
    bool isDown = true;
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool meta = false;
    QString text;

    /// Key presses, auto-repeated ones included, are down events; releases are not.
    [[nodiscard]] static EditorKeyEvent fromQKeyEvent(const QKeyEvent &event);
    [[nodiscard]] QString toString() const;
};

/// Command on macOS, Control everywhere else.
[[nodiscard]] bool isPrimaryShortcutKeyPressed(const EditorKeyEvent &event);

} // namespace tovra::document_editor
