/*
 * Works out how a block looks by running a stylesheet's rules in order and merging the style maps
 * of those whose selector matches. A selector combines optional tests on the block's own type, the
 * type of the node before it and its place in the document. Merging depends on the value: text
 * styles and paddings combine with later ones, while for other values the first rule to set them
 * wins.
 */
#include "document_editor/core/stylesheet.h"

#include "document_editor/core/document_node.h"
#include "document_editor/core/mutable_document.h"

namespace tovra::document_editor {

namespace {

class LastBlockMatcher final : public BlockMatcher
{
public:
    bool matches(const MutableDocument &document, const DocumentNode &node) const override
    {
        // Only the last node's id needs the full search for an earlier twin.
        const QList<DocumentNodePtr> &nodes = document.nodes();
        // With three nodes, the last id must be found first at index 2. If an earlier node shares
        // that id, the lookup returns the earlier index and neither node counts as last. The empty
        // check guards the call to last().
        return !nodes.isEmpty() && nodes.last()->id() == node.id() &&
               document.getNodeIndexById(node.id()) + 1 == nodes.size();
    }
};

// Sets known when the values are of type T, which tells an unequal value from one of another type.
// Both must hold the same type, or the second cast yields null and is dereferenced.
template<typename T> bool equalAs(const std::any &a, const std::any &b, bool &known)
{
    const T *left = std::any_cast<T>(&a);
    if (left == nullptr)
        return false;
    known = true;
    return *left == *std::any_cast<T>(&b);
}

// Both values hold the same type. A value of a type outside the map's list counts as different.
bool sameValue(const std::any &a, const std::any &b)
{
    if (std::any_cast<InlineTextStyler>(&a) != nullptr)
        return true;
    bool known = false;
    const bool equal = equalAs<TextStyle>(a, b, known) || equalAs<CascadingPadding>(a, b, known) ||
                       equalAs<double>(a, b, known) || equalAs<QColor>(a, b, known);
    return known && equal;
}

} // namespace

CascadingPadding CascadingPadding::cascadeWith(const CascadingPadding &later) const
{
    // A side counts as set even when it is 0, so a later rule can remove padding: left 8 and top 4
    // followed by left 0 give left 0 and top 4.
    return CascadingPadding{later.left ? later.left : left, later.right ? later.right : right,
                            later.top ? later.top : top, later.bottom ? later.bottom : bottom};
}

QMarginsF CascadingPadding::toEdgeInsets() const
{
    // Absent sides become 0. QMarginsF takes left, top, right, bottom, which is not the order of
    // the struct's fields.
    return QMarginsF(left.value_or(0.0), top.value_or(0.0), right.value_or(0.0),
                     bottom.value_or(0.0));
}

StyleMap::StyleMap(std::initializer_list<std::pair<QString, std::any>> entries)
{
    // Going through set keeps keys unique; a repeated key keeps its first place and takes the last
    // value.
    for (const auto &[key, value] : entries)
        set(key, value);
}

// The pointer refers into the entry vector, so adding a new key can invalidate it.
const std::any *StyleMap::find(const QString &key) const
{
    for (const auto &[entryKey, value] : m_entries) {
        if (entryKey == key)
            return &value;
    }
    return nullptr;
}

bool StyleMap::sameValues(const StyleMap &other) const
{
    if (m_entries.size() != other.m_entries.size())
        return false;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const auto &[key, value] = m_entries[i];
        const auto &[otherKey, otherValue] = other.m_entries[i];
        // The types must be compared before sameValue runs, since it relies on both values holding
        // the same type.
        if (key != otherKey || value.type() != otherValue.type())
            return false;
        if (!sameValue(value, otherValue))
            return false;
    }
    return true;
}

void StyleMap::set(const QString &key, std::any value)
{
    for (auto &[entryKey, present] : m_entries) {
        if (entryKey == key) {
            present = std::move(value);
            return;
        }
    }
    m_entries.emplace_back(key, std::move(value));
}

// A maxWidth of 640 followed by 400 stays 640, whereas padding with left 8 followed by top 4 ends
// up with both sides. Keys not yet present are appended in the later map's order.
void StyleMap::mergeFrom(const StyleMap &later)
{
    for (const auto &[key, value] : later.m_entries) {
        const std::any *present = find(key);
        if (present == nullptr) {
            m_entries.emplace_back(key, value);
            continue;
        }
        const auto *presentStyle = std::any_cast<TextStyle>(present);
        const auto *laterStyle = std::any_cast<TextStyle>(&value);
        if (presentStyle != nullptr && laterStyle != nullptr) {
            set(key, presentStyle->merge(*laterStyle));
            continue;
        }
        const auto *presentPadding = std::any_cast<CascadingPadding>(present);
        const auto *laterPadding = std::any_cast<CascadingPadding>(&value);
        if (presentPadding != nullptr && laterPadding != nullptr)
            set(key, presentPadding->cascadeWith(*laterPadding));
        // Any other pair: the first value stays.
    }
}

BlockSelector::BlockSelector(std::optional<QString> blockType) : m_blockType(std::move(blockType))
{}

BlockSelector BlockSelector::after(const QString &precedingBlockType) const
{
    // Changes a copy, so a shared base selector stays as it was and calls can be chained.
    BlockSelector selector = *this;
    selector.m_precedingBlockType = precedingBlockType;
    return selector;
}

BlockSelector BlockSelector::last() const
{
    BlockSelector selector = *this;
    selector.m_positionMatcher = std::make_shared<LastBlockMatcher>();
    return selector;
}

bool BlockSelector::matches(const MutableDocument &document, const DocumentNode &node) const
{
    // A node without a block type fails here when a type is asked for, because an empty optional
    // differs from any set one.
    if (m_blockType && blockTypeOf(node) != m_blockType)
        return false;
    if (m_positionMatcher && !m_positionMatcher->matches(document, node))
        return false;
    if (m_precedingBlockType) {
        // The first node has nothing before it and so cannot match a selector that names a
        // preceding type.
        const DocumentNodePtr before = document.getNodeBefore(node);
        if (!before || blockTypeOf(*before) != m_precedingBlockType)
            return false;
    }
    return true;
}

QString BlockSelector::toString() const
{
    QString text;
    if (m_precedingBlockType)
        text += *m_precedingBlockType + QStringLiteral(" + ");
    // A type h after p reads "p + [h]"; with no types set the text is "[]".
    return text + QStringLiteral("[") + m_blockType.value_or(QString()) + QStringLiteral("]");
}

StyleMap Stylesheet::styleBlock(const MutableDocument &document, const DocumentNode &node) const
{
    // The inline styler goes in first, and merging leaves such a present value alone, so no rule
    // can replace it.
    StyleMap styles{{kInlineTextStylerKey, inlineTextStyler}};
    for (const StyleRule &rule : rules) {
        if (rule.selector.matches(document, node))
            styles.mergeFrom(rule.styler(document, node));
    }
    return styles;
}

std::optional<QString> blockTypeOf(const DocumentNode &node)
{
    const QVariant value = node.getMetadataValue(kBlockTypeKey);
    // Checked before conversion, because value() would turn missing or foreign metadata into a
    // default Attribution and its id would pass for a block type.
    if (value.metaType() != QMetaType::fromType<Attribution>())
        return std::nullopt;
    return value.value<Attribution>().id;
}

} // namespace tovra::document_editor
