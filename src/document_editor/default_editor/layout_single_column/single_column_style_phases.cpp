#include "document_editor/default_editor/layout_single_column/single_column_style_phases.h"

#include "document_editor/core/document_node.h"
#include "document_editor/core/mutable_document.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/infrastructure/editor_exception.h"
#include "document_editor/infrastructure/editor_log.h"

namespace tovra::document_editor {

namespace {

// View models come in document order, so the node at the same index is tried first.
const DocumentNode &nodeOfViewModel(const MutableDocument &document, const QString &nodeId,
                                    qsizetype index)
{
    const QList<DocumentNodePtr> &nodes = document.nodes();
    if (index < nodes.size() && nodes[index]->id() == nodeId)
        return *nodes[index];
    const DocumentNodePtr node = document.getNodeById(nodeId);
    if (!node)
        throw EditorException(QStringLiteral("No node in the document for view model: ") + nodeId);
    return *node;
}

} // namespace

SingleColumnStylesheetStyler::SingleColumnStylesheetStyler(
    std::shared_ptr<const Stylesheet> stylesheet)
    : m_stylesheet(std::move(stylesheet))
{}

void SingleColumnStylesheetStyler::setStylesheet(std::shared_ptr<const Stylesheet> stylesheet)
{
    if (stylesheet == m_stylesheet)
        return;
    m_stylesheet = std::move(stylesheet);
    markDirty();
}

SingleColumnLayoutViewModel
SingleColumnStylesheetStyler::style(const MutableDocument &document,
                                    const SingleColumnLayoutViewModel &viewModel)
{
    QList<ComponentViewModelPtr> styled;
    styled.reserve(viewModel.componentViewModels().size());
    for (qsizetype i = 0; i < viewModel.componentViewModels().size(); ++i) {
        const ComponentViewModelPtr &component = viewModel.componentViewModels()[i];
        const DocumentNode &node = nodeOfViewModel(document, component->nodeId, i);
        ComponentViewModelPtr copy = component->copy();
        copy->applyStyles(m_stylesheet->styleBlock(document, node));
        styled.append(std::move(copy));
    }
    editorLog(kStyleLogger, LogLevel::finest, QStringLiteral("Stylesheet applied"));
    return SingleColumnLayoutViewModel(std::move(styled), viewModel.padding());
}

SingleColumnLayoutComponentStyles
SingleColumnLayoutComponentStyles::fromMetadata(const DocumentNode &node)
{
    const QVariantMap layout = node.getMetadataValue(QStringLiteral("singleColumnLayout")).toMap();
    SingleColumnLayoutComponentStyles styles;
    bool isNumber = false;
    const double width = layout.value(QStringLiteral("width")).toDouble(&isNumber);
    if (isNumber)
        styles.width = width;
    const QVariant padding = layout.value(QStringLiteral("padding"));
    if (padding.metaType() == QMetaType::fromType<QMarginsF>())
        styles.padding = padding.value<QMarginsF>();
    return styles;
}

SingleColumnLayoutViewModel
SingleColumnLayoutCustomComponentStyler::style(const MutableDocument &document,
                                               const SingleColumnLayoutViewModel &viewModel)
{
    QList<ComponentViewModelPtr> styled;
    styled.reserve(viewModel.componentViewModels().size());
    for (qsizetype i = 0; i < viewModel.componentViewModels().size(); ++i) {
        const ComponentViewModelPtr &component = viewModel.componentViewModels()[i];
        const auto styles = SingleColumnLayoutComponentStyles::fromMetadata(
            nodeOfViewModel(document, component->nodeId, i));
        ComponentViewModelPtr copy = component->copy();
        if (styles.width)
            copy->maxWidth = styles.width;
        if (styles.padding)
            copy->padding = *styles.padding;
        styled.append(std::move(copy));
    }
    return SingleColumnLayoutViewModel(std::move(styled), viewModel.padding());
}

SingleColumnLayoutSelectionStyler::SingleColumnLayoutSelectionStyler(
    const MutableDocument &document, SelectionNotifier &selection)
    : m_document(document)
    , m_selection(&selection)
    , m_selectionListener(selection.addListener([this] { markDirty(); }))
{}

SingleColumnLayoutSelectionStyler::~SingleColumnLayoutSelectionStyler()
{
    dispose();
}

void SingleColumnLayoutSelectionStyler::setShouldDocumentShowCaret(bool show)
{
    if (show == m_shouldDocumentShowCaret)
        return;
    m_shouldDocumentShowCaret = show;
    markDirty();
}

void SingleColumnLayoutSelectionStyler::dispose()
{
    SingleColumnLayoutStylePhase::dispose();
    if (m_selection != nullptr) {
        m_selection->removeListener(m_selectionListener);
        m_selection = nullptr;
    }
}

SingleColumnLayoutViewModel
SingleColumnLayoutSelectionStyler::style(const MutableDocument &document,
                                         const SingleColumnLayoutViewModel &viewModel)
{
    const std::optional<DocumentSelection> selection =
        m_selection != nullptr ? m_selection->value() : std::nullopt;
    QList<DocumentNodePtr> selectedNodes;
    if (selection) {
        try {
            selectedNodes = document.getNodesInside(selection->base, selection->extent);
        } catch (const EditorException &) {
            selectedNodes.clear();
        }
    }
    QList<ComponentViewModelPtr> styled;
    styled.reserve(viewModel.componentViewModels().size());
    for (qsizetype i = 0; i < viewModel.componentViewModels().size(); ++i) {
        const ComponentViewModelPtr &component = viewModel.componentViewModels()[i];
        const DocumentNode &node = nodeOfViewModel(document, component->nodeId, i);
        ComponentViewModelPtr copy = component->copy();
        const std::optional<DocumentNodeSelection> nodeSelection =
            selection ? computeNodeSelection(node, *selection, selectedNodes) : std::nullopt;
        if (isTextNode(&node)) {
            std::optional<TextNodeSelection> textSelection;
            if (nodeSelection) {
                if (const auto *text =
                        std::get_if<TextNodeSelection>(&nodeSelection->nodeSelection))
                    textSelection = *text;
                else
                    editorLog(kStyleLogger, LogLevel::severe,
                              QStringLiteral("ERROR: Building a paragraph component but the "
                                             "selection is not a TextSelection. Node: ") +
                                  node.id() + QStringLiteral(", Selection: ") +
                                  nodeSelection->toString());
            }
            if (auto *text = dynamic_cast<TextComponentViewModel *>(copy.get())) {
                text->selection = textSelection;
                text->selectionColor = QColor::fromRgba(kSelectionColor);
                text->highlightWhenEmpty = nodeSelection && nodeSelection->highlightWhenEmpty;
            }
        } else if (auto *box = dynamic_cast<BoxComponentViewModel *>(copy.get())) {
            box->selection = std::nullopt;
            if (nodeSelection) {
                if (const auto *edges =
                        std::get_if<UpstreamDownstreamNodeSelection>(&nodeSelection->nodeSelection))
                    box->selection = *edges;
            }
            box->selectionColor = QColor::fromRgba(kSelectionColor);
        }
        styled.append(std::move(copy));
    }
    return SingleColumnLayoutViewModel(std::move(styled), viewModel.padding());
}

std::optional<DocumentNodeSelection> SingleColumnLayoutSelectionStyler::computeNodeSelection(
    const DocumentNode &node, const DocumentSelection &selection,
    const QList<DocumentNodePtr> &selectedNodes) const
{
    if (selection.base.nodeId == selection.extent.nodeId) {
        if (selection.base.nodeId != node.id())
            return std::nullopt;
        try {
            return DocumentNodeSelection{
                node.id(),
                node.computeSelection(selection.base.nodePosition, selection.extent.nodePosition),
                true, false};
        } catch (const EditorException &) {
            // A selection that does not fit the node yet: the matching change is on its way.
            return std::nullopt;
        }
    }
    const auto inside =
        std::find_if(selectedNodes.begin(), selectedNodes.end(),
                     [&](const DocumentNodePtr &n) { return n->id() == node.id(); });
    if (inside == selectedNodes.end())
        return std::nullopt;
    const bool isBase = node.id() == selection.base.nodeId;
    const NodePosition &own = isBase ? selection.base.nodePosition : selection.extent.nodePosition;
    if (inside == selectedNodes.begin()) {
        const NodeSelection nodeSelection = isBase ? node.computeSelection(own, node.endPosition())
                                                   : node.computeSelection(node.endPosition(), own);
        return DocumentNodeSelection{node.id(), nodeSelection, !isBase, isBase};
    }
    if (inside == selectedNodes.end() - 1) {
        const NodeSelection nodeSelection = node.computeSelection(node.beginningPosition(), own);
        return DocumentNodeSelection{node.id(), nodeSelection, !isBase, isBase};
    }
    return DocumentNodeSelection{
        node.id(), node.computeSelection(node.beginningPosition(), node.endPosition()), false,
        true};
}

} // namespace tovra::document_editor
