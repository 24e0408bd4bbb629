#pragma once

#include "document_editor/core/edit_context.h"

#include <QList>
#include <QVariant>

#include <functional>
#include <memory>

class QInputMethodEvent;
class QKeyEvent;
class QWidget;

namespace tovra::document_editor {

class AutoScrollController;
class DocumentComposer;
class MutableDocument;

/// What a keyboard action made of a key: declined (the next action runs), handled (the run
/// stops), or blocked (the run stops and the key counts as not handled).
enum class ExecutionInstruction : int { continueExecution, haltExecution, blocked };

using KeyboardAction =
    std::function<ExecutionInstruction(const EditContext &editContext, const QKeyEvent &keyEvent)>;
using KeyboardActions = QList<KeyboardAction>;

/// The editor control's input layer: it receives the control's key, input-method and focus
/// events. Each handler answers whether it consumed the event.
class DocumentInputSystem
{
public:
    virtual ~DocumentInputSystem() = default;

    virtual bool keyPressEvent(QKeyEvent *event) = 0;
    virtual bool inputMethodEvent(QInputMethodEvent *) { return false; }
    [[nodiscard]] virtual QVariant inputMethodQuery(Qt::InputMethodQuery) const { return {}; }
    virtual void focusChanged(bool hasFocus) { Q_UNUSED(hasFocus); }
};

struct DocumentInputSystemContext
{
    /// The control that takes the editor's keyboard focus.
    QWidget &focusNode;
    const EditContext &editContext;
    const KeyboardActions &keyboardActions;
    bool autofocus = true;
};

using DocumentInputSystemFactory =
    std::function<std::unique_ptr<DocumentInputSystem>(const DocumentInputSystemContext &)>;

struct DocumentGestureContext
{
    QWidget &focusNode;
    MutableDocument &document;
    DocumentComposer &composer;
    CommonEditorOperations::DocumentLayoutResolver documentLayoutResolver;
    /// The layout's control: the mouse interactor lies under it; a touch interactor wraps it.
    QWidget &documentLayout;
    /// The mouse mode's scroller; null in the touch modes.
    AutoScrollController *autoScroller = nullptr;
};

/// Mouse mode: a parentless widget placed under the layout, filling the document's area; the
/// layout lets pointer events through to it.
using MouseInteractorFactory = std::function<QWidget *(const DocumentGestureContext &)>;
/// Touch modes: a parentless widget that takes the layout as its child and scrolls it.
using TouchInteractorFactory = std::function<QWidget *(const DocumentGestureContext &)>;

/// The pieces of the editor control built elsewhere. An empty factory leaves that layer out:
/// the control is then shown and focusable, and ignores what that layer would handle.
struct SuperEditorParts
{
    DocumentInputSystemFactory imeInput;
    DocumentInputSystemFactory keyboardInput;
    MouseInteractorFactory mouseInteractor;
    TouchInteractorFactory androidInteractor;
    TouchInteractorFactory iOSInteractor;
};

} // namespace tovra::document_editor
