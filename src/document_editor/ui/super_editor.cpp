/*
 * Builds an editor widget around a document editor and a composer, and routes focus, input and
 * gestures between its parts. A presenter turns the document into a styled view model, the column
 * layout draws it, and a scrollable carries the layout; the gesture and input layers come from
 * factories in the arguments. The edit context, the layout and the layers hold on to the editor,
 * composer or presenter in use, so replacing one of these tears the layers down first, then
 * rebuilds context and presenter, then the layers. The gesture layer waits for the first show.
 */
#include "document_editor/ui/super_editor.h"

#include "document_editor/core/document_composer.h"
#include "document_editor/core/document_editor.h"
#include "document_editor/default_editor/layout_single_column/single_column_style_phases.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/infrastructure/floating_cursor_controller.h"
#include "document_editor/ui/default_component_builders.h"
#include "document_editor/ui/document_scrollable.h"
#include "document_editor/ui/document_selection_on_focus.h"
#include "document_editor/ui/single_column_document_layout.h"

#include <QEvent>
#include <QFocusEvent>
#include <QResizeEvent>
#include <QTimer>

namespace tovra::document_editor {

namespace {

// The mouse mode's document area: the gesture surface and the overlays fill it, the layout sits
// at its top, and it is at least as tall as the viewport.
class DocumentStack final : public QWidget
{
public:
    // Takes ownership of the layers by reparenting them, in stacking order from the surface up to
    // the overlay. The surface and the overlay may be null; the layout may not, as the height and
    // the placing both use it unchecked.
    DocumentStack(QWidget *surface, QWidget *layout, QWidget *overlay)
        : m_surface(surface), m_layout(layout), m_overlay(overlay)
    {
        for (QWidget *layer : {m_surface, m_layout, m_overlay}) {
            if (layer != nullptr)
                layer->setParent(this);
        }
        if (m_overlay != nullptr)
            m_overlay->raise();
    }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // The layout alone decides the height, since the other two layers merely fill whatever area
    // results.
    [[nodiscard]] int heightForWidth(int width) const override
    {
        return m_layout->heightForWidth(width);
    }

protected:
    bool event(QEvent *event) override
    {
        // A layer whose content changed height causes no resize here by itself, so the layers are
        // placed again at the present size. The geometry update then passes the request on to the
        // parent, which may grant a new height.
        if (event->type() == QEvent::LayoutRequest) {
            placeLayers();
            updateGeometry();
        }
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent *) override { placeLayers(); }

private:
    void placeLayers()
    {
        const QRect area = rect();
        if (m_surface != nullptr)
            m_surface->setGeometry(area);
        // The layout gets the height its content needs, not the area's. With an area of 800 by 600
        // and content 200 high it covers 800 by 200, and the 400 below belong to the surface, so
        // presses under the last block still arrive there.
        m_layout->setGeometry(0, 0, area.width(), m_layout->heightForWidth(area.width()));
        if (m_overlay != nullptr)
            m_overlay->setGeometry(area);
    }

    QWidget *m_surface;
    QWidget *m_layout;
    QWidget *m_overlay;
};

// The touch modes' gesture surface: the scrolling document fills it, and the pointer events
// the document lets through arrive here.
class TouchSurface final : public QWidget
{
public:
    // Takes ownership of the document. Here the surface is the document's parent, whereas in the
    // mouse mode it is a sibling beneath the layout.
    explicit TouchSurface(QWidget *document) : m_document(document) { m_document->setParent(this); }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        return m_document->heightForWidth(width);
    }

protected:
    bool event(QEvent *event) override
    {
        // The document keeps filling the surface whatever its content does, so nothing is placed
        // again; the request is just handed upwards.
        if (event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent *) override { m_document->setGeometry(rect()); }

private:
    QWidget *m_document;
};

} // namespace

SuperEditor::SuperEditor(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_autoScroller(std::make_unique<AutoScrollController>())
    , m_floatingCursorController(std::make_unique<FloatingCursorController>())
    , m_selectionOnFocus(std::make_unique<DocumentSelectionOnFocusMixin>())
{
    // Checked in debug builds only: a release build goes on to dereference the editor and the
    // composer, so callers must supply both, and a stylesheet.
    Q_ASSERT(m_args.editor != nullptr && m_args.composer != nullptr && m_args.stylesheet);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, m_args.inputSource == DocumentInputSource::ime);
    listenToComposer();
    createEditContext();
    createLayoutPresenter();
    // The layout needs a presenter to listen to, so it comes after it; the presenter's creation
    // skips its handover while there is no layout yet. The edit context can come earlier still,
    // because its resolver reads m_layout at each call.
    m_layout = new SingleColumnDocumentLayout(*m_presenter, finalComponentBuilders());
    buildGestureSystem();
    buildInputSystem();
    m_selectionOnFocus->startSyncingSelectionWithFocus(this, m_editContext->documentLayoutResolver,
                                                       *m_args.composer);
}

SuperEditor::~SuperEditor()
{
    m_selectionOnFocus->stopSyncingSelectionWithFocus();
    m_args.composer->removeListener(m_composerListener);
    // The layers, the layout and the overlay listen to the presenter and the composer: they go
    // first, the input layer before the gestures it may still notify.
    m_input.reset();
    m_gestures.reset();
    // Deleted by hand because QWidget's destructor would delete the children only after this
    // class's members, the presenter among them, were gone. Deleting a child also takes it off its
    // parent's list, so it is not deleted twice.
    delete m_gestureSystem;
    m_presenter->dispose();
}

ComponentBuilders SuperEditor::finalComponentBuilders() const
{
    // A copy, so that repeated calls don't pile up fallback builders in the arguments. The
    // fallback goes behind the caller's builders.
    ComponentBuilders builders = m_args.componentBuilders;
    builders.append(std::make_shared<UnknownComponentBuilder>());
    return builders;
}

void SuperEditor::listenToComposer()
{
    m_composerListener =
        m_args.composer->addListener([this] { updateComposerPreferencesAtSelection(); });
}

void SuperEditor::createEditContext()
{
    // The resolver may outlive the editor or its layout: the guarded pointers then make it answer
    // null, which callers have to handle.
    const QPointer<SuperEditor> self(this);
    CommonEditorOperations::DocumentLayoutResolver resolver = [self]() -> const DocumentLayout * {
        return self && self->m_layout ? self->m_layout.data() : nullptr;
    };
    auto operations =
        std::make_unique<CommonEditorOperations>(*m_args.editor, *m_args.composer, resolver);
    operations->setConversions(m_args.conversions);
    operations->setOnPasteRefused(m_args.onPasteRefused);
    m_editContext = std::make_unique<EditContext>(
        EditContext{*m_args.editor, resolver, *m_args.composer, *operations});
    // Handing over the pointer leaves the operations at the same address, so what the context was
    // given stays valid. The old operations are destroyed here, after the old context has been
    // replaced.
    m_operations = std::move(operations);
}

void SuperEditor::createLayoutPresenter()
{
    if (m_presenter)
        m_presenter->dispose();
    MutableDocument &document = m_args.editor->document();
    m_docStylesheetStyler = std::make_shared<SingleColumnStylesheetStyler>(m_args.stylesheet);
    m_customComponentStyler = std::make_shared<SingleColumnLayoutCustomComponentStyler>();
    m_docLayoutSelectionStyler = std::make_shared<SingleColumnLayoutSelectionStyler>(
        document, m_args.composer->selectionNotifier());
    // The order of phases matters: stylesheet, custom components, the caller's phases, then the
    // selection, which thus works on the result of all the others.
    StylePhases pipeline{m_docStylesheetStyler, m_customComponentStyler};
    pipeline.append(m_args.customStylePhases);
    pipeline.append(m_docLayoutSelectionStyler);
    auto presenter = std::make_unique<SingleColumnLayoutPresenter>(
        document, finalComponentBuilders(), std::move(pipeline));
    // The layout moves its listener while the old presenter still exists; the assignment below
    // destroys that one.
    if (m_layout)
        m_layout->setPresenter(*presenter, finalComponentBuilders());
    m_presenter = std::move(presenter);
    // The selection styler is new and has not been told about the focus, so the caret setting is
    // worked out again.
    recomputeIfLayoutShouldShowCaret();
}

// Sets three things used elsewhere: the scrollable, the surface that receives gestures, and the
// outermost widget, which is the one resized and deleted. In the mouse mode the surface lies
// inside the scrollable; in the touch modes it encloses it and is itself the outermost widget.
void SuperEditor::buildGestureSystem()
{
    // Pointer events pass the layout to reach the gesture surface.
    m_layout->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_args.gestureMode == DocumentGestureMode::mouse) {
        m_gestureSurface = new QWidget;
        // Made in the mouse mode only, which is why the setters test the overlay for null.
        m_caretOverlay =
            new CaretDocumentOverlay(*m_args.composer, m_editContext->documentLayoutResolver,
                                     m_args.editor->document(), m_layout, m_args.caretStyle);
        auto *stack = new DocumentStack(m_gestureSurface, m_layout, m_caretOverlay);
        m_scrollable = new DocumentScrollable(*m_autoScroller, stack, this);
        m_gestureSystem = m_scrollable;
        return;
    }
    m_scrollable = new DocumentScrollable(*m_autoScroller, m_layout);
    // The iOS interactor scrolls the document by drags itself.
    m_scrollable->setTouchDragScrolling(m_args.gestureMode == DocumentGestureMode::android);
    m_gestureSurface = new TouchSurface(m_scrollable);
    m_gestureSurface->setParent(this);
    m_gestureSystem = m_gestureSurface;
}

void SuperEditor::buildGestureInteractor()
{
    // Drops the old interactor before the factory runs, so two are never attached to the surface
    // at once.
    m_gestures.reset();
    const bool android = m_args.gestureMode == DocumentGestureMode::android;
    const DocumentGestureSystemFactory &factory = m_args.gestureMode == DocumentGestureMode::mouse
                                                      ? m_args.parts.mouseInteractor
                                                  : android ? m_args.parts.androidInteractor
                                                            : m_args.parts.iOSInteractor;
    // Without a factory for the mode the editor simply has no interactor.
    if (!factory)
        return;
    // The interactor's callbacks hold a guarded pointer, so they answer null once the scrollable
    // is deleted.
    const QPointer<DocumentScrollable> scrollable(m_scrollable);
    m_gestures = factory(DocumentGestureContext{
        *this, m_args.editor->document(), *m_args.composer, m_editContext->documentLayoutResolver,
        *m_gestureSurface, *m_autoScroller,
        [scrollable]() -> QScrollBar * {
            return scrollable ? scrollable->scrollPosition() : nullptr;
        },
        [scrollable]() -> QWidget * { return scrollable ? scrollable->viewport() : nullptr; },
        *m_floatingCursorController, m_args.handleColor,
        android ? m_args.androidToolbarBuilder : m_args.iOSToolbarBuilder});
}

// Needs the edit context to exist, and must run again whenever that is replaced, since the input
// layer is given a reference to it.
void SuperEditor::buildInputSystem()
{
    m_input.reset();
    const DocumentInputSystemFactory &factory = m_args.inputSource == DocumentInputSource::ime
                                                    ? m_args.parts.imeInput
                                                    : m_args.parts.keyboardInput;
    if (factory)
        m_input =
            factory(DocumentInputSystemContext{*this, *m_editContext, m_args.keyboardActions,
                                               *m_floatingCursorController, m_args.autofocus});
}

void SuperEditor::setEditor(DocumentEditor &editor)
{
    if (&editor == m_args.editor)
        return;
    m_args.editor = &editor;
    // The selection names nodes of the old document, which the new one need not contain.
    m_args.composer->clearSelection();
    // The layers hold the old editor's document and operations: they go before them.
    m_input.reset();
    m_gestures.reset();
    if (m_caretOverlay != nullptr)
        m_caretOverlay->setDocument(editor.document());
    createEditContext();
    createLayoutPresenter();
    // Before the first show there is no interactor to replace; showEvent builds it then, with the
    // editor set here.
    if (m_shown)
        buildGestureInteractor();
    buildInputSystem();
}

void SuperEditor::setComposer(DocumentComposer &composer)
{
    if (&composer == m_args.composer)
        return;
    m_input.reset();
    m_gestures.reset();
    // The handle belongs to the old composer, so it is given back before m_args.composer changes.
    m_args.composer->removeListener(m_composerListener);
    m_args.composer = &composer;
    listenToComposer();
    m_selectionOnFocus->onDocumentSelectionNotifierReplaced(composer);
    if (m_caretOverlay != nullptr)
        m_caretOverlay->setComposer(composer);
    createEditContext();
    createLayoutPresenter();
    if (m_shown)
        buildGestureInteractor();
    buildInputSystem();
}

void SuperEditor::setStylesheet(std::shared_ptr<const Stylesheet> stylesheet)
{
    m_args.stylesheet = stylesheet;
    // The styler is kept and only its stylesheet changes, so no new presenter is needed. The
    // arguments keep a copy for presenters created later.
    m_docStylesheetStyler->setStylesheet(std::move(stylesheet));
    recomputeIfLayoutShouldShowCaret();
}

bool SuperEditor::shouldDocumentShowCaret() const
{
    return m_docLayoutSelectionStyler->shouldDocumentShowCaret();
}

// Must run after each change of focus or of selection styler. The document draws a caret only when
// focused in the mouse mode; in the touch modes this passes false even with the focus.
void SuperEditor::recomputeIfLayoutShouldShowCaret()
{
    m_docLayoutSelectionStyler->setShouldDocumentShowCaret(
        hasFocus() && m_args.gestureMode == DocumentGestureMode::mouse);
}

void SuperEditor::updateComposerPreferencesAtSelection()
{
    const auto &selection = m_args.composer->selection();
    const std::optional<DocumentPosition> extent =
        selection ? std::optional<DocumentPosition>(selection->extent) : std::nullopt;
    // A notification that leaves the extent in place changes nothing, so styles held in the
    // preferences survive until the caret moves.
    if (extent == m_previousSelectionExtent)
        return;
    m_previousSelectionExtent = extent;
    ComposerPreferences &preferences = m_args.composer->preferences();
    preferences.clearStyles();
    // An expanded selection, or none, leaves the preferences cleared.
    if (!selection || !selection->isCollapsed())
        return;
    const DocumentNodePtr node = m_args.editor->document().getNodeById(selection->extent.nodeId);
    const auto *text = dynamic_cast<const TextNode *>(node.get());
    const TextNodePosition *position = asText(selection->extent.nodePosition);
    if (text == nullptr || position == nullptr)
        return;
    // Typing continues the style of the character before the caret: at offset 5 the attributions
    // come from index 4.
    if (position->offset > 0) {
        preferences.addStyles(text->text().getAllAttributionsAt(position->offset - 1));
        return;
    }
    if (text->text().length() == 0)
        return;
    // At the start the styles come from the second character, not the first.
    preferences.addStyles(text->text().getAllAttributionsAt(1));
}

// The height follows the width only when something outside scrolls the document. With its own
// scroll view the editor takes the size it is given.
bool SuperEditor::hasHeightForWidth() const
{
    return m_scrollable != nullptr && !m_scrollable->hasOwnScrollView();
}

int SuperEditor::heightForWidth(int width) const
{
    return hasHeightForWidth() ? m_gestureSystem->heightForWidth(width)
                               : QWidget::heightForWidth(width);
}

bool SuperEditor::event(QEvent *event)
{
    // The document grew or shrank, or found the area that scrolls it: the enclosing layout
    // gives the editor its new height.
    if (event->type() == QEvent::LayoutRequest && hasHeightForWidth())
        updateGeometry();
    return QWidget::event(event);
}

void SuperEditor::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    recomputeIfLayoutShouldShowCaret();
}

void SuperEditor::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    recomputeIfLayoutShouldShowCaret();
}

void SuperEditor::resizeEvent(QResizeEvent *event)
{
    // No QLayout manages the outermost widget, so it is sized by hand here.
    m_gestureSystem->setGeometry(QRect(QPoint(0, 0), event->size()));
}

void SuperEditor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        // Stays true after hiding, so a later show keeps the existing interactor.
        m_shown = true;
        buildGestureInteractor();
    }
    // The input layer asks for the focus as it is made, before the editor is in a shown
    // window, where the ask is lost: the first showing takes it.
    // After the frame, once the document is laid out: the focus then brings its caret.
    if (m_args.autofocus && !m_autofocusDone) {
        m_autofocusDone = true;
        // The editor is the timer's context object, so the call is dropped if the editor is
        // destroyed first. It may also have been hidden again by then, hence the visibility test.
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                setFocus(Qt::OtherFocusReason);
        });
    }
}

} // namespace tovra::document_editor
