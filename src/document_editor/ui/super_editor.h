#pragma once

#include "document_editor/core/stylesheet.h"
#include "document_editor/default_editor/layout_single_column/single_column_layout_presenter.h"
#include "document_editor/ui/document_caret_overlay.h"
#include "document_editor/ui/super_editor_parts.h"
#include "widgets/theme/palette.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tovra::document_editor {

class AutoScrollController;
class DocumentComposer;
class DocumentEditor;
class DocumentScrollable;
class DocumentSelectionOnFocusMixin;
class FloatingCursorController;
class SingleColumnDocumentLayout;
class SingleColumnLayoutCustomComponentStyler;
class SingleColumnLayoutSelectionStyler;
class SingleColumnStylesheetStyler;

enum class DocumentInputSource : int { keyboard, ime };
enum class DocumentGestureMode : int { mouse, android, iOS };

/// The editing surface: the document layout fed by a presenter, wrapped by the gesture system
/// of `gestureMode` and driven by the input system of `inputSource`. The editor, the composer
/// and the stylesheet belong to the caller. The input and gesture layers come from `parts`;
/// `defaultSuperEditorParts()` of the editor control library gives the editor's own.
class SuperEditor final : public QWidget
{
public:
    struct Args
    {
        DocumentEditor *editor = nullptr;
        DocumentComposer *composer = nullptr;
        std::shared_ptr<const Stylesheet> stylesheet;
        StylePhases customStylePhases;
        DocumentInputSource inputSource = DocumentInputSource::ime;
        DocumentGestureMode gestureMode = DocumentGestureMode::mouse;
        /// The control appends the unknown-block builder.
        ComponentBuilders componentBuilders;
        KeyboardActions keyboardActions;
        SuperEditorParts parts;
        /// The typed-prefix conversions and list indenting of this editor.
        EditorConversions conversions;
        /// Told when pasted text is refused where the caret stands.
        std::function<void()> onPasteRefused;
        CaretStyle caretStyle;
        /// The touch modes' selection handles.
        QColor handleColor = QColor::fromRgba(palette::kPrimary);
        std::function<QWidget *(QWidget *parent)> androidToolbarBuilder;
        std::function<QWidget *(QWidget *parent)> iOSToolbarBuilder;
        bool autofocus = true;
    };

    explicit SuperEditor(Args args, QWidget *parent = nullptr);
    ~SuperEditor() override;

    /// Clears the selection, then builds the edit context and the presenter again.
    void setEditor(DocumentEditor &editor);
    void setComposer(DocumentComposer &composer);
    void setStylesheet(std::shared_ptr<const Stylesheet> stylesheet);

    [[nodiscard]] SingleColumnDocumentLayout &documentLayout() const { return *m_layout; }
    [[nodiscard]] SingleColumnLayoutPresenter &layoutPresenter() const { return *m_presenter; }
    [[nodiscard]] bool shouldDocumentShowCaret() const;
    /// The mouse mode's caret; null in the touch modes.
    [[nodiscard]] CaretDocumentOverlay *caretOverlay() const { return m_caretOverlay; }
    [[nodiscard]] DocumentScrollable &documentScrollable() const { return *m_scrollable; }
    /// The input and gesture layers, once built; for tests that look at their state.
    [[nodiscard]] QObject *inputSystem() const { return m_input.get(); }
    [[nodiscard]] QObject *gestureInteractor() const { return m_gestures.get(); }

    /// In an enclosing vertical scrolling area the editor is as tall as its document.
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createEditContext();
    void createLayoutPresenter();
    void buildGestureSystem();
    void buildGestureInteractor();
    void buildInputSystem();
    void listenToComposer();
    void recomputeIfLayoutShouldShowCaret();
    void updateComposerPreferencesAtSelection();
    [[nodiscard]] ComponentBuilders finalComponentBuilders() const;

    Args m_args;
    std::unique_ptr<AutoScrollController> m_autoScroller;
    std::unique_ptr<FloatingCursorController> m_floatingCursorController;
    std::unique_ptr<CommonEditorOperations> m_operations;
    std::unique_ptr<EditContext> m_editContext;
    std::shared_ptr<SingleColumnStylesheetStyler> m_docStylesheetStyler;
    std::shared_ptr<SingleColumnLayoutCustomComponentStyler> m_customComponentStyler;
    std::shared_ptr<SingleColumnLayoutSelectionStyler> m_docLayoutSelectionStyler;
    std::unique_ptr<SingleColumnLayoutPresenter> m_presenter;
    std::unique_ptr<DocumentSelectionOnFocusMixin> m_selectionOnFocus;
    QPointer<SingleColumnDocumentLayout> m_layout;
    QWidget *m_gestureSystem = nullptr;
    QWidget *m_gestureSurface = nullptr;
    DocumentScrollable *m_scrollable = nullptr;
    std::unique_ptr<QObject> m_gestures;
    std::unique_ptr<QObject> m_input;
    CaretDocumentOverlay *m_caretOverlay = nullptr;
    ListenerId m_composerListener = 0;
    std::optional<DocumentPosition> m_previousSelectionExtent;
    bool m_autofocusDone = false;
    bool m_shown = false;
};

} // namespace tovra::document_editor
