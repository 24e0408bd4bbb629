#pragma once

#include "document_editor/default_editor/common_editor_operations.h"
#include "document_editor/infrastructure/change_notifier.h"
#include "document_editor/ui/blink_controller.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace tovra::document_editor {

class DocumentComposer;
class MutableDocument;

struct CaretStyle
{
    QColor color = Qt::black;
    double width = 2.0;
    double borderRadius = 0.0;
};

/// The desktop editor's caret: one bar at the selection's extent, placed after each change of
/// the selection, the document or the size, and repainted alone when it blinks.
class CaretDocumentOverlay final : public QWidget
{
public:
    /// `layoutWidget` is the document layout's control, for mapping its coordinates to ours.
    CaretDocumentOverlay(DocumentComposer &composer,
                         CommonEditorOperations::DocumentLayoutResolver documentLayoutResolver,
                         MutableDocument &document, const QWidget *layoutWidget,
                         CaretStyle caretStyle, QWidget *parent = nullptr);
    ~CaretDocumentOverlay() override;

    /// In document-layout coordinates; none hides the caret.
    [[nodiscard]] const std::optional<QRectF> &caretRect() const { return m_caretRect; }
    [[nodiscard]] const BlinkController &blinkController() const { return m_blinkController; }
    void setComposer(DocumentComposer &composer);
    /// A new editor's document; the old one may be gone once the control has switched.
    void setDocument(MutableDocument &document);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void scheduleCaretUpdate();
    void updateCaretOffset();
    [[nodiscard]] QRect caretArea() const;

    DocumentComposer *m_composer;
    CommonEditorOperations::DocumentLayoutResolver m_documentLayoutResolver;
    MutableDocument *m_document;
    const QWidget *m_layoutWidget;
    CaretStyle m_caretStyle;
    BlinkController m_blinkController;
    std::optional<QRectF> m_caretRect;
    ListenerId m_selectionListener = 0;
    ListenerId m_documentListener = 0;
    ListenerId m_blinkListener = 0;
    bool m_updateScheduled = false;
};

} // namespace tovra::document_editor
