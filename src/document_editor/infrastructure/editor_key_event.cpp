/*
 * Converts Qt key events into the editor's own key record and picks the primary shortcut modifier.
 * Both steps ask the host system which key is which, so the swap made on conversion and the later
 * test agree.
 */
#include "document_editor/infrastructure/editor_key_event.h"

#include "document_editor/infrastructure/target_platform.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QVariant>

namespace tovra::document_editor {

EditorKeyEvent EditorKeyEvent::fromQKeyEvent(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    EditorKeyEvent result;
    result.key = event.key();
    // Any event type other than KeyPress is recorded as up.
    result.isDown = event.type() == QEvent::KeyPress;
    result.shift = modifiers.testFlag(Qt::ShiftModifier);
    result.alt = modifiers.testFlag(Qt::AltModifier);
    // Qt reports Command as Control on macOS.
    const bool controlFlag = modifiers.testFlag(Qt::ControlModifier);
    const bool metaFlag = modifiers.testFlag(Qt::MetaModifier);
    result.control = hostIsMac() ? metaFlag : controlFlag;
    result.meta = hostIsMac() ? controlFlag : metaFlag;
    result.text = event.text();
    return result;
}

QString EditorKeyEvent::toString() const
{
    // This form of arg fills the placeholders in one pass, so a key named "%" cannot disturb the
    // later ones.
    return QStringLiteral("[EditorKeyEvent] - %1%2 (shift: %3, control: %4, alt: %5, meta: %6)")
        .arg(isDown ? QStringLiteral("down ") : QStringLiteral("up "), QKeySequence(key).toString(),
             QVariant(shift).toString(), QVariant(control).toString(), QVariant(alt).toString(),
             QVariant(meta).toString());
}

bool isPrimaryShortcutKeyPressed(const EditorKeyEvent &event)
{
    // Depends on the real host, so overriding the target platform does not change the shortcut
    // key.
    return hostIsMac() ? event.meta : event.control;
}

} // namespace tovra::document_editor
