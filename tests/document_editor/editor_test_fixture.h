#pragma once

#include "document_editor/attributed/attributed_spans.h"
#include "document_editor/attributed/attributed_text.h"
#include "document_editor/core/document_composer.h"
#include "document_editor/core/document_editor.h"
#include "document_editor/core/document_layout.h"
#include "document_editor/core/mutable_document.h"
#include "document_editor/default_editor/block_node.h"
#include "document_editor/default_editor/common_editor_operations.h"
#include "document_editor/default_editor/editor_clipboard.h"
#include "document_editor/default_editor/image_url_check.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/infrastructure/editor_log.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

namespace tovra::document_editor::test {

/// One span of the test notation: attribution id and inclusive bounds.
struct Span
{
    QString id;
    int start;
    int end;
    // Lets tests compare whole lists of spans with one expectation.
    bool operator==(const Span &) const = default;
};

// Used by the test framework to print a span when a comparison fails, for example "bold 0..4".
std::ostream &operator<<(std::ostream &out, const Span &span);

[[nodiscard]] AttributedSpans spansOf(const QList<Span> &spans);
/// Pairs each start marker with the next end marker of its attribution, in marker order.
[[nodiscard]] QList<Span> spanList(const AttributedSpans &spans);
// Without spans the text carries no attributions.
[[nodiscard]] AttributedText textOf(const QString &text, const QList<Span> &spans = {});

[[nodiscard]] std::shared_ptr<ParagraphNode> paragraph(const QString &id, const QString &text);
[[nodiscard]] DocumentPosition at(const QString &nodeId, int offset);
[[nodiscard]] DocumentPosition upstreamOf(const QString &nodeId);
[[nodiscard]] DocumentPosition downstreamOf(const QString &nodeId);
// Gives "<no text node>" when the id is unknown or its node holds no text.
[[nodiscard]] QString textOfNode(const MutableDocument &document, const QString &nodeId);
/// The document as one line per node: "id:kind:text", for whole-document comparisons.
[[nodiscard]] QStringList describe(const MutableDocument &document);

/// Lines logged while it lives, as "logger|level|message".
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    // True when a single line both comes from the logger and holds the fragment; matches spread
    // over two lines do not count.
    [[nodiscard]] bool contains(const QString &logger, const QString &fragment) const;
    QStringList lines;

private:
    // The sink to put back when the capture ends.
    EditorLogSink m_previous;
};

/// A one-line-per-node layout: text moves by character or word, blocks between their edges,
/// no line moves inside a node; x is 10 per code unit.
class FakeDocumentLayout final : public DocumentLayout
{
public:
    // Keeps a reference, so the document must outlive the layout.
    explicit FakeDocumentLayout(const MutableDocument &document) : m_document(document) {}
    [[nodiscard]] const DocumentComponent *
    getComponentByNodeId(const QString &nodeId) const override;
    [[nodiscard]] std::optional<QRectF>
    getRectForPosition(const DocumentPosition &position) const override;
    [[nodiscard]] std::optional<DocumentPosition>
    getDocumentPositionNearestToOffset(const QPointF &offset) const override;
    [[nodiscard]] std::optional<DocumentSelection>
    getDocumentSelectionInRegion(const QPointF &baseOffset,
                                 const QPointF &extentOffset) const override;
    [[nodiscard]] std::optional<DocumentPosition> findLastSelectablePosition() const override;
    [[nodiscard]] QPointF getDocumentOffsetFromAncestorOffset(const QPointF &offset,
                                                              const QWidget *) const override
    {
        // Document, ancestor and global coordinates are the same here, so tests can use one set of
        // numbers for pointers and carets.
        return offset;
    }
    [[nodiscard]] QPointF getAncestorOffsetFromDocumentOffset(const QPointF &offset,
                                                              const QWidget *) const override
    {
        return offset;
    }
    [[nodiscard]] QPointF getGlobalOffsetFromDocumentOffset(const QPointF &offset) const override
    {
        return offset;
    }

private:
    const MutableDocument &m_document;
    // Filled on first lookup, which happens in const methods, hence mutable.
    mutable QHash<QString, std::shared_ptr<DocumentComponent>> m_components;
};

// Remembers the last text written and queues reads. Writing does not feed a later read: its answer
// comes from the test.
class FakeClipboard final : public EditorClipboard
{
public:
    void setPlainText(const QString &text) override { written = text; }
    void readPlainText(std::function<void(std::optional<QString>)> done) override
    {
        pending.push_back(std::move(done));
    }
    /// Answers the oldest pending read, as the event loop would.
    void answer(std::optional<QString> text);

    QString written;
    // Open reads, oldest first; answer takes from the front.
    std::vector<std::function<void(std::optional<QString>)>> pending;
};

// Records each URL and leaves the verdict to the test, which calls the stored callback with true
// or false.
class FakeImageUrlCheck final : public ImageUrlCheck
{
public:
    void isImage(const QString &url, std::function<void(bool)> done) override
    {
        requests.append(url);
        pending.push_back(std::move(done));
    }
    // Both lists grow together, so a URL and its callback share an index until a test removes one.
    QStringList requests;
    std::vector<std::function<void(bool)>> pending;
};

/// A document with its editor, composer, layout and operations over fakes.
struct EditorFixture
{
    explicit EditorFixture(QList<DocumentNodePtr> nodes);

    void select(const DocumentPosition &base, const DocumentPosition &extent);
    // A caret is a selection whose base and extent are the same position.
    void caret(const DocumentPosition &position) { select(position, position); }
    // Call this only while the composer has a selection, as the optional is read directly.
    [[nodiscard]] DocumentSelection selection() const { return *composer.selection(); }

    // Comes first because the editor and the layout are built on it; ops comes last because it
    // takes the other members.
    MutableDocument document;
    DocumentEditor editor{document};
    DocumentComposer composer;
    FakeDocumentLayout layout{document};
    std::shared_ptr<FakeClipboard> clipboard = std::make_shared<FakeClipboard>();
    std::shared_ptr<FakeImageUrlCheck> imageCheck = std::make_shared<FakeImageUrlCheck>();
    CommonEditorOperations ops;
};

} // namespace tovra::document_editor::test

// Readable failure output for texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
