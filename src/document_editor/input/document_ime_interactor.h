#pragma once

#include "document_editor/core/edit_context.h"
#include "document_editor/infrastructure/change_notifier.h"
#include "document_editor/input/document_ime_serializer.h"
#include "document_editor/input/keyboard_actions.h"
#include "document_editor/input/text_input_connection.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <memory>

class QInputMethodEvent;
class QKeyEvent;
class QWidget;

namespace tovra::document_editor {

class FloatingCursorController;
class SoftwareKeyboardHandler;

enum class FloatingCursorDragState : int { start, update, end };

/// The editor's input-method client on `host`: it follows the host's focus, keeps the input
/// method's text in step with the selected part of the document, turns what the input method
/// (or a plain typed key) does into deltas for the keyboard handler, and runs the keyboard
/// actions on hardware keys. It watches the host and is kept by its owner.
class DocumentImeInteractor : public QObject
{
public:
    DocumentImeInteractor(QWidget *host, const EditContext &editContext,
                          SoftwareKeyboardHandler &softwareKeyboardHandler,
                          KeyboardActions keyboardActions,
                          FloatingCursorController *floatingCursorController, bool autofocus = true,
                          std::unique_ptr<TextInputConnection> connection = nullptr);
    ~DocumentImeInteractor() override;

    // What the platform calls.
    void updateEditingValueWithDeltas(const TextEditingDeltas &deltas);
    void updateEditingValue(const TextEditingValue &value);
    void performAction(TextInputAction action);
    void updateFloatingCursor(FloatingCursorDragState state, const QPointF &offset);
    void connectionClosed();

    [[nodiscard]] const TextEditingValue &currentTextEditingValue() const { return m_value; }
    [[nodiscard]] bool isAttachedToIme() const;
    [[nodiscard]] bool isApplyingDeltas() const { return m_isApplyingDeltas; }

    // The Qt side of the same client.
    /// True when the key was handled.
    bool handleKeyPress(const QKeyEvent &event);
    void handleInputMethodEvent(const QInputMethodEvent &event);
    [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery query) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onFocusChange(bool hasFocus);
    void onComposerChange();
    void onClientWantsDifferentImeConfiguration();
    void attachToIme();
    void detachFromIme();
    void syncImeWithDocumentAndComposer(std::optional<TextRange> desiredComposingRange = {});
    void setCurrentTextEditingValue(TextEditingValue value);
    [[nodiscard]] TextInputConfiguration createInputConfiguration() const;

    QPointer<QWidget> m_host;
    EditContext m_editContext;
    SoftwareKeyboardHandler &m_softwareKeyboardHandler;
    KeyboardActions m_keyboardActions;
    FloatingCursorController *m_floatingCursorController;
    std::unique_ptr<TextInputConnection> m_connection;
    bool m_connectionOpen = false;

    TextEditingValue m_value;
    std::unique_ptr<DocumentImeSerializer> m_serialization;
    std::optional<TextEditingValue> m_lastValueSentToPlatform;
    bool m_isApplyingDeltas = false;
    bool m_isResettingComposition = false;

    ListenerId m_selectionListener = 0;
    ListenerId m_configurationListener = 0;
};

} // namespace tovra::document_editor
