#pragma once

#include "document_editor/core/document_composer.h"
#include "document_editor/core/mutable_document.h"
#include "document_editor/core/stylesheet.h"
#include "document_editor/default_editor/layout_single_column/single_column_layout_presenter.h"
#include "document_editor/default_editor/layout_single_column/single_column_style_phases.h"

#include <QScrollArea>

#include <memory>

namespace tovra::document_editor {
class SingleColumnDocumentLayout;
}

namespace tovra::document_editor::test {

/// Paragraphs and list items at 16 px with 1.5 line height, padded 16 left and right; bold,
/// italics and hashtags styled.
[[nodiscard]] std::shared_ptr<const Stylesheet> testStylesheet();

/// A document drawn by the real presenter and layout, shown offscreen at a given width.
struct LayoutFixture
{
    LayoutFixture(QList<DocumentNodePtr> nodes, int width = 320);
    /// The layout scrolled in a window `viewportHeight` high, as the editor shows it.
    LayoutFixture(QList<DocumentNodePtr> nodes, int width, int viewportHeight);
    ~LayoutFixture();

    /// Scrolls the window to `y` and lets it draw.
    void scrollTo(int y);

    void select(const DocumentPosition &base, const DocumentPosition &extent);
    /// Lets posted layout and resize events run.
    static void settle();

    MutableDocument document;
    DocumentComposer composer;
    std::shared_ptr<SingleColumnLayoutSelectionStyler> selectionStyler;
    std::unique_ptr<SingleColumnLayoutPresenter> presenter;
    std::unique_ptr<SingleColumnDocumentLayout> layout;
    std::unique_ptr<QScrollArea> viewport;
};

} // namespace tovra::document_editor::test
