/*
 * Styles, compares and looks up the view models that describe a document's blocks. Both
 * `applyStyles` and `equals` run from the base class outwards: each override calls its parent
 * first, then handles its own fields. A list of blocks finds one by node id through an index that
 * is built at the first look-up. A list derived from another one shares that index or lays a
 * splice over it, which works because an index never changes once it is constructed.
 */
#include "document_editor/default_editor/layout_single_column/single_column_layout_view_models.h"

#include "document_editor/core/stylesheet.h"

#include <limits>
#include <typeinfo>

namespace tovra::document_editor {

// Builders are compared by pointer, so unstyled text blocks compare equal only because they all
// hold this one instance.
const TextStyleBuilder &noStyleBuilder()
{
    static const TextStyleBuilder builder = std::make_shared<const AttributionStyleBuilder>(
        [](const AttributionSet &) { return defaultTextStyle(); });
    return builder;
}

void SingleColumnLayoutComponentViewModel::applyStyles(const StyleMap &styles)
{
    // A missing key resets the field instead of keeping its old value. The width then holds
    // infinity, which does not compare equal to the empty optional of a block that was never
    // styled.
    maxWidth = styles.get<double>(kMaxWidthKey).value_or(std::numeric_limits<double>::infinity());
    padding = styles.get<CascadingPadding>(kPaddingKey).value_or(CascadingPadding{}).toEdgeInsets();
}

bool SingleColumnLayoutComponentViewModel::equals(
    const SingleColumnLayoutComponentViewModel &other) const
{
    // The exact type is compared first, and the overrides rely on it: once this returns true,
    // their `static_cast` to their own class is valid.
    return typeid(*this) == typeid(other) && nodeId == other.nodeId && maxWidth == other.maxWidth &&
           padding == other.padding;
}

QString SingleColumnLayoutComponentViewModel::toString() const
{
    return QStringLiteral("[") + typeName() + QStringLiteral("] - nodeId: ") + nodeId;
}

TextComponentViewModel::TextComponentViewModel(QString nodeId, AttributedText text)
    : SingleColumnLayoutComponentViewModel(std::move(nodeId)), text(std::move(text))
{}

void TextComponentViewModel::applyStyles(const StyleMap &styles)
{
    // The override replaces the parent's version, so without this call width and padding would
    // stay unstyled.
    SingleColumnLayoutComponentViewModel::applyStyles(styles);
    // The builder keeps the map and reads it at each call.
    textStyleBuilder = std::make_shared<const AttributionStyleBuilder>(
        [styles](const AttributionSet &attributions) {
            // The map is captured by value, so the builder does not depend on the lifetime of the
            // caller's map. Every call of `applyStyles` makes a new builder, so two blocks styled
            // separately differ in `equals` even when their maps hold the same styles, while a
            // copy shares its source's builder.
            const TextStyle base =
                styles.get<TextStyle>(kTextStyleKey).value_or(defaultTextStyle());
            const auto styler = styles.get<InlineTextStyler>(kInlineTextStylerKey);
            // A styler that is present but empty counts as missing, and the base style is used as
            // it is.
            return styler && *styler ? (*styler)(attributions, base) : base;
        });
}

bool TextComponentViewModel::equals(const SingleColumnLayoutComponentViewModel &other) const
{
    if (!SingleColumnLayoutComponentViewModel::equals(other))
        return false;
    const auto &text = static_cast<const TextComponentViewModel &>(other);
    // Text direction and `highlightWhenEmpty` are not compared here; the paragraph and blockquote
    // overrides add them.
    return this->text == text.text && textStyleBuilder == text.textStyleBuilder &&
           selection == text.selection && selectionColor == text.selectionColor;
}

bool ParagraphComponentViewModel::equals(const SingleColumnLayoutComponentViewModel &other) const
{
    if (!TextComponentViewModel::equals(other))
        return false;
    const auto &paragraph = static_cast<const ParagraphComponentViewModel &>(other);
    return blockType == paragraph.blockType && textDirection == paragraph.textDirection &&
           textAlignment == paragraph.textAlignment &&
           highlightWhenEmpty == paragraph.highlightWhenEmpty;
}

bool ListItemComponentViewModel::equals(const SingleColumnLayoutComponentViewModel &other) const
{
    if (!TextComponentViewModel::equals(other))
        return false;
    const auto &item = static_cast<const ListItemComponentViewModel &>(other);
    return type == item.type && ordinalValue == item.ordinalValue && indent == item.indent;
}

void BlockquoteComponentViewModel::applyStyles(const StyleMap &styles)
{
    TextComponentViewModel::applyStyles(styles);
    backgroundColor = styles.get<QColor>(kBackgroundColorKey).value_or(QColor(Qt::transparent));
    borderRadius = styles.get<double>(kBorderRadiusKey).value_or(0.0);
}

bool BlockquoteComponentViewModel::equals(const SingleColumnLayoutComponentViewModel &other) const
{
    if (!TextComponentViewModel::equals(other))
        return false;
    const auto &quote = static_cast<const BlockquoteComponentViewModel &>(other);
    return textDirection == quote.textDirection && textAlignment == quote.textAlignment &&
           highlightWhenEmpty == quote.highlightWhenEmpty &&
           backgroundColor == quote.backgroundColor && borderRadius == quote.borderRadius;
}

// Horizontal rules use this comparison as it stands; the type check in the base keeps a rule from
// equalling an image with the same id.
bool BoxComponentViewModel::equals(const SingleColumnLayoutComponentViewModel &other) const
{
    if (!SingleColumnLayoutComponentViewModel::equals(other))
        return false;
    const auto &box = static_cast<const BoxComponentViewModel &>(other);
    return selection == box.selection && selectionColor == box.selectionColor;
}

bool ImageComponentViewModel::equals(const SingleColumnLayoutComponentViewModel &other) const
{
    return BoxComponentViewModel::equals(other) &&
           imageUrl == static_cast<const ImageComponentViewModel &>(other).imageUrl;
}

SingleColumnLayoutViewModel::SingleColumnLayoutViewModel(
    QList<ComponentViewModelPtr> componentViewModels, QMarginsF padding)
    : m_padding(padding), m_componentViewModels(std::move(componentViewModels))
{}

ComponentViewModelPtr
SingleColumnLayoutViewModel::getComponentViewModelByNodeId(const QString &nodeId) const
{
    // A hint of -1 is never in range, so the answer comes from the index.
    const qsizetype index = indexOfNodeId(nodeId, -1);
    return index >= 0 ? m_componentViewModels[index] : nullptr;
}

qsizetype SingleColumnLayoutViewModel::indexOfNodeId(const QString &nodeId, qsizetype hint) const
{
    // A matching hint avoids building the index. With duplicate ids it returns the hinted block,
    // which need not be the later one.
    if (hint >= 0 && hint < m_componentViewModels.size() &&
        sameNodeId(m_componentViewModels[hint]->nodeId, nodeId))
        return hint;
    ensureIndex();
    return m_indexByNodeId->indexOf(nodeId);
}

bool SingleColumnLayoutViewModel::hasUniqueNodeIds() const
{
    ensureIndex();
    return m_indexByNodeId->unique();
}

SingleColumnLayoutViewModel
SingleColumnLayoutViewModel::withSameNodeIds(QList<ComponentViewModelPtr> componentViewModels,
                                             QMarginsF padding) const
{
    // Only the count is checked, and only in builds with assertions; equal ids in equal order are
    // the caller's duty, since the shared index would otherwise give wrong positions.
    Q_ASSERT(componentViewModels.size() == m_componentViewModels.size());
    SingleColumnLayoutViewModel viewModel(std::move(componentViewModels), padding);
    // This may be null when no look-up has happened yet; each view model then builds its own index
    // on demand.
    viewModel.m_indexByNodeId = m_indexByNodeId;
    return viewModel;
}

SingleColumnLayoutViewModel
SingleColumnLayoutViewModel::withSplice(QList<ComponentViewModelPtr> componentViewModels,
                                        const BlockSplice &splice) const
{
    Q_ASSERT(componentViewModels.size() == m_componentViewModels.size() + splice.delta());
    SingleColumnLayoutViewModel viewModel(std::move(componentViewModels), m_padding);
    // Past many splices a look-up would ask too many indexes: the next one is built whole.
    if (m_indexByNodeId && m_indexByNodeId->unique() && m_indexByNodeId->depth() < 32) {
        auto index = std::make_shared<const NodeIdIndex>(m_indexByNodeId, splice,
                                                         viewModel.m_componentViewModels);
        // Equal ids need the whole index's answer: the later block.
        if (index->unique())
            viewModel.m_indexByNodeId = std::move(index);
    }
    return viewModel;
}

void SingleColumnLayoutViewModel::ensureIndex() const
{
    if (!m_indexByNodeId)
        m_indexByNodeId = std::make_shared<const NodeIdIndex>(m_componentViewModels);
}

NodeIdIndex::NodeIdIndex(const QList<ComponentViewModelPtr> &blocks)
{
    m_own.reserve(blocks.size());
    for (qsizetype i = 0; i < blocks.size(); ++i)
        m_own.insert(blocks[i]->nodeId, i);
    // Inserting an id again overwrites its position, so ids a, b, a leave a at 2 and two entries
    // for three blocks, hence not unique.
    m_unique = m_own.size() == blocks.size();
}

NodeIdIndex::NodeIdIndex(std::shared_ptr<const NodeIdIndex> base, const BlockSplice &splice,
                         const QList<ComponentViewModelPtr> &blocks)
    : m_base(std::move(base)), m_splice(splice), m_depth(m_base->depth() + 1)
{
    // With duplicates the base knows only the later position: if a splice removed that block, the
    // earlier one could no longer be found.
    Q_ASSERT(m_base->unique());
    m_own.reserve(splice.inserted);
    for (qsizetype i = splice.at; i < splice.at + splice.inserted; ++i) {
        const QString &id = blocks[i]->nodeId;
        // An id the splice brings must not be left among the blocks it kept.
        const qsizetype before = m_base->indexOf(id);
        // An id whose old block was removed may come back: replacing block 2 by one with the same
        // id gives `later(2)` = -1, so the index stays unique.
        if (m_own.contains(id) || (before >= 0 && splice.later(before) >= 0))
            m_unique = false;
        m_own.insert(id, i);
    }
}

qsizetype NodeIdIndex::indexOf(const QString &nodeId) const
{
    // The splice's own blocks must be asked first, because the base may still hold a reinserted id
    // at its old position.
    if (const auto own = m_own.constFind(nodeId); own != m_own.cend())
        return own.value();
    if (!m_base)
        return -1;
    const qsizetype before = m_base->indexOf(nodeId);
    // Positions in the base are translated, not rewritten. With a splice at 2 that removed 1 and
    // inserted 3, base position 5 becomes 7, 1 stays 1, and 2 gives -1. In a chain, each level
    // applies its own splice to the answer from below.
    return before < 0 ? -1 : m_splice.later(before);
}

} // namespace tovra::document_editor
