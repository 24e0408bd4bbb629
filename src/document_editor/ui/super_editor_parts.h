#pragma once

#include "document_editor/core/keyboard_action.h"

#include <QColor>

#include <functional>
#include <memory>

class QObject;
class QScrollBar;
class QWidget;

namespace tovra::document_editor {

class AutoScrollController;
class DocumentComposer;
class FloatingCursorController;
class MutableDocument;

/// What the editor control gives its input layer; all of it outlives the layer.
struct DocumentInputSystemContext
{
    /// The control that takes the editor's keyboard focus.
    QWidget &focusNode;
    const EditContext &editContext;
    const KeyboardActions &keyboardActions;
    FloatingCursorController &floatingCursorController;
    bool autofocus = true;
};

/// The input layer watches the focus node's key, input-method and focus events itself; the
/// control only keeps it alive, and builds it again for a new editor or composer.
using DocumentInputSystemFactory =
    std::function<std::unique_ptr<QObject>(const DocumentInputSystemContext &)>;

/// What the editor control gives its gesture layer; all of it outlives the layer.
struct DocumentGestureContext
{
    QWidget &focusNode;
    MutableDocument &document;
    DocumentComposer &composer;
    CommonEditorOperations::DocumentLayoutResolver documentLayoutResolver;
    /// Where the document's pointer events arrive. In the mouse mode it lies under the layout
    /// and fills the document's area; in the touch modes it holds the scrolling document. The
    /// layout lets pointer events through to it.
    QWidget &surface;
    AutoScrollController &autoScroller;
    /// The document's scroll bar and viewport: its own, or those of an enclosing scrolling area.
    std::function<QScrollBar *()> scrollBar;
    std::function<QWidget *()> viewport;
    FloatingCursorController &floatingCursorController;
    QColor handleColor;
    /// The popover toolbar of the touch modes; none shows no toolbar.
    std::function<QWidget *(QWidget *parent)> toolbarBuilder;
};

/// The gesture layer watches the surface's pointer events itself. It is built once the control
/// is first shown, when the document knows which scrolling area moves it.
using DocumentGestureSystemFactory =
    std::function<std::unique_ptr<QObject>(const DocumentGestureContext &)>;

/// The pieces of the editor control built by the input library; `defaultSuperEditorParts()`
/// of the editor control library fills them all. An empty factory leaves that layer out: the
/// control is then shown and focusable, and ignores what that layer would handle.
struct SuperEditorParts
{
    DocumentInputSystemFactory imeInput;
    DocumentInputSystemFactory keyboardInput;
    DocumentGestureSystemFactory mouseInteractor;
    DocumentGestureSystemFactory androidInteractor;
    DocumentGestureSystemFactory iOSInteractor;
};

} // namespace tovra::document_editor
