/*
 * Supplies factories that turn a context into a running input layer, handed back as a QObject the
 * caller owns. Where an interactor needs a helper object, a small wrapper holds both, with the
 * helper declared first so that it is built before the interactor and destroyed after it. The
 * touch wrappers also delay the search for the scroll bar: their interactors get a callback, and
 * the position behind it is made on the first call that finds a bar.
 */
#include "document_editor/control/super_editor_defaults.h"

#include "document_editor/control/auto_scroll_controller_adapter.h"
#include "document_editor/core/document_composer.h"
#include "document_editor/input/android_document_touch_interactor.h"
#include "document_editor/input/document_ime_interactor.h"
#include "document_editor/input/document_keyboard_interactor.h"
#include "document_editor/input/document_mouse_interactor.h"
#include "document_editor/input/ios_document_touch_interactor.h"
#include "document_editor/input/scroll_position.h"
#include "document_editor/input/software_keyboard_handler.h"

#include <QScrollBar>

namespace tovra::document_editor {
namespace {

// The input-method client with the handler that turns its deltas into edits.
class ImeInputSystem final : public QObject
{
public:
    explicit ImeInputSystem(const DocumentInputSystemContext &context)
        : m_softwareKeyboardHandler(context.editContext.editor, context.editContext.composer,
                                    context.editContext.operations)
        , m_interactor(&context.focusNode, context.editContext, m_softwareKeyboardHandler,
                       context.keyboardActions, &context.floatingCursorController,
                       context.autofocus)
    {}

private:
    // Must stay above m_interactor: members are built in declaration order, and the interactor's
    // constructor is given this handler.
    SoftwareKeyboardHandler m_softwareKeyboardHandler;
    DocumentImeInteractor m_interactor;
};

class MouseGestureSystem final : public QObject
{
public:
    explicit MouseGestureSystem(const DocumentGestureContext &context)
        : m_autoScroller(context.autoScroller)
        , m_interactor(&context.surface, &context.focusNode, context.documentLayoutResolver,
                       context.composer.selectionNotifier(), m_autoScroller)
    {}

private:
    // Built before the interactor that receives it. On destruction the interactor goes first, then
    // the adapter unsubscribes from the controller, which must still exist at that point.
    AutoScrollControllerAdapter m_autoScroller;
    DocumentMouseInteractor m_interactor;
};

// The scroll position the touch interactors keep listening to: made once the document's scroll
// bar exists, and kept, as the interactors hold on to it.
class TouchScrollPosition
{
public:
    explicit TouchScrollPosition(std::function<QScrollBar *()> scrollBar)
        : m_scrollBar(std::move(scrollBar))
    {}

    [[nodiscard]] ScrollPosition *get()
    {
        // While the callback gives null, nothing is stored and the caller gets null, so a later
        // call tries again. Once a bar is found, its position is kept and the callback is not
        // asked again, so later calls return the same pointer.
        if (!m_position) {
            if (QScrollBar *bar = m_scrollBar())
                m_position = std::make_unique<ScrollBarPosition>(bar);
        }
        return m_position.get();
    }

private:
    std::function<QScrollBar *()> m_scrollBar;
    // Owns the position; pointers from get() are valid as long as this object lives.
    std::unique_ptr<ScrollBarPosition> m_position;
};

// The returned inputs hold a callback that refers to scrollPosition, so scrollPosition must
// outlive whatever keeps them. The viewport is different: it is fetched once, right here, while
// the inputs are put together.
DocumentTouchInputs touchInputs(const DocumentGestureContext &context,
                                TouchScrollPosition &scrollPosition)
{
    return DocumentTouchInputs{&context.surface,
                               &context.focusNode,
                               &context.document,
                               context.documentLayoutResolver,
                               &context.composer.selectionNotifier(),
                               [&scrollPosition] { return scrollPosition.get(); },
                               context.viewport(),
                               context.handleColor,
                               context.toolbarBuilder};
}

class AndroidGestureSystem final : public QObject
{
public:
    explicit AndroidGestureSystem(const DocumentGestureContext &context)
        : m_scrollPosition(context.scrollBar), m_interactor(touchInputs(context, m_scrollPosition))
    {}

private:
    // Has to come before m_interactor, because touchInputs() captures a reference to it for the
    // interactor's later calls.
    TouchScrollPosition m_scrollPosition;
    AndroidDocumentTouchInteractor m_interactor;
};

class IosGestureSystem final : public QObject
{
public:
    explicit IosGestureSystem(const DocumentGestureContext &context)
        : m_scrollPosition(context.scrollBar)
        , m_interactor(touchInputs(context, m_scrollPosition), &context.floatingCursorController)
    {}

private:
    // Declared ahead of the interactor for the same reason as in AndroidGestureSystem.
    TouchScrollPosition m_scrollPosition;
    IOSDocumentTouchInteractor m_interactor;
};

} // namespace

SuperEditorParts defaultSuperEditorParts()
{
    // The lambdas capture nothing, so the parts may outlive this call; each invocation builds a
    // new object from the context it is given.
    SuperEditorParts parts;
    parts.imeInput = [](const DocumentInputSystemContext &context) -> std::unique_ptr<QObject> {
        return std::make_unique<ImeInputSystem>(context);
    };
    // The keyboard interactor is built from the context's members alone, so it is returned without
    // a wrapper.
    parts.keyboardInput =
        [](const DocumentInputSystemContext &context) -> std::unique_ptr<QObject> {
        return std::make_unique<DocumentKeyboardInteractor>(
            &context.focusNode, context.editContext, context.keyboardActions, context.autofocus);
    };
    parts.mouseInteractor = [](const DocumentGestureContext &context) -> std::unique_ptr<QObject> {
        return std::make_unique<MouseGestureSystem>(context);
    };
    parts.androidInteractor =
        [](const DocumentGestureContext &context) -> std::unique_ptr<QObject> {
        return std::make_unique<AndroidGestureSystem>(context);
    };
    parts.iOSInteractor = [](const DocumentGestureContext &context) -> std::unique_ptr<QObject> {
        return std::make_unique<IosGestureSystem>(context);
    };
    return parts;
}

} // namespace tovra::document_editor
