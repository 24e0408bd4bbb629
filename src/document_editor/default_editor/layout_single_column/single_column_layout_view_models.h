#pragma once

#include "document_editor/attributed/attributed_text.h"
#include "document_editor/core/document_selection.h"
#include "document_editor/core/text_style.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/default_editor/text_tools.h"
#include "document_editor/infrastructure/editor_colours.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMarginsF>

#include <functional>
#include <memory>
#include <optional>

namespace tovra::document_editor {

class StyleMap;

using AttributionStyleBuilder = std::function<TextStyle(const AttributionSet &)>;
/// Compared by identity, like the functions they hold.
using TextStyleBuilder = std::shared_ptr<const AttributionStyleBuilder>;

/// Font size 16, line height 1.0 for every set; one instance for the process.
[[nodiscard]] const TextStyleBuilder &noStyleBuilder();

enum class TextAlignment : int { left, center, right, justify };

/// Node ids are copied from the node, so most comparisons meet the very same characters.
[[nodiscard]] inline bool sameNodeId(const QString &a, const QString &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

/// The colour of the user's selection: an opaque light blue.
inline constexpr QRgb kSelectionColor = colours::kSelection;

/// What one block needs to be drawn. Phases change copies only, so cached outputs stay valid.
class SingleColumnLayoutComponentViewModel
{
public:
    explicit SingleColumnLayoutComponentViewModel(QString nodeId) : nodeId(std::move(nodeId)) {}
    virtual ~SingleColumnLayoutComponentViewModel() = default;

    [[nodiscard]] virtual std::shared_ptr<SingleColumnLayoutComponentViewModel> copy() const = 0;
    virtual void applyStyles(const StyleMap &styles);
    /// Same concrete kind and equal fields.
    [[nodiscard]] virtual bool equals(const SingleColumnLayoutComponentViewModel &other) const;
    [[nodiscard]] virtual QString typeName() const = 0;
    [[nodiscard]] QString toString() const;

    QString nodeId;
    /// None means unbounded.
    std::optional<double> maxWidth;
    QMarginsF padding;
};

using ComponentViewModelPtr = std::shared_ptr<SingleColumnLayoutComponentViewModel>;

/// The part shared by paragraph, list item and blockquote view models.
class TextComponentViewModel : public SingleColumnLayoutComponentViewModel
{
public:
    TextComponentViewModel(QString nodeId, AttributedText text);

    void applyStyles(const StyleMap &styles) override;
    [[nodiscard]] bool equals(const SingleColumnLayoutComponentViewModel &other) const override;

    AttributedText text;
    TextStyleBuilder textStyleBuilder = noStyleBuilder();
    TextDirection textDirection = TextDirection::ltr;
    std::optional<TextNodeSelection> selection;
    QColor selectionColor = Qt::transparent;
    bool highlightWhenEmpty = false;
};

class ParagraphComponentViewModel final : public TextComponentViewModel
{
public:
    using TextComponentViewModel::TextComponentViewModel;

    [[nodiscard]] ComponentViewModelPtr copy() const override
    {
        return std::make_shared<ParagraphComponentViewModel>(*this);
    }
    [[nodiscard]] QString typeName() const override
    {
        return QStringLiteral("ParagraphComponentViewModel");
    }
    [[nodiscard]] bool equals(const SingleColumnLayoutComponentViewModel &other) const override;

    std::optional<Attribution> blockType;
    TextAlignment textAlignment = TextAlignment::left;
};

class ListItemComponentViewModel final : public TextComponentViewModel
{
public:
    ListItemComponentViewModel(QString nodeId, ListItemType type, int indent, AttributedText text)
        : TextComponentViewModel(std::move(nodeId), std::move(text)), type(type), indent(indent)
    {}

    [[nodiscard]] ComponentViewModelPtr copy() const override
    {
        return std::make_shared<ListItemComponentViewModel>(*this);
    }
    [[nodiscard]] QString typeName() const override
    {
        return QStringLiteral("ListItemComponentViewModel");
    }
    /// Leaves out `highlightWhenEmpty` and `textDirection`.
    [[nodiscard]] bool equals(const SingleColumnLayoutComponentViewModel &other) const override;

    std::optional<ListItemType> type;
    /// Ordered items only.
    std::optional<int> ordinalValue;
    int indent = 0;
};

class BlockquoteComponentViewModel final : public TextComponentViewModel
{
public:
    using TextComponentViewModel::TextComponentViewModel;

    [[nodiscard]] ComponentViewModelPtr copy() const override
    {
        return std::make_shared<BlockquoteComponentViewModel>(*this);
    }
    [[nodiscard]] QString typeName() const override
    {
        return QStringLiteral("BlockquoteComponentViewModel");
    }
    void applyStyles(const StyleMap &styles) override;
    [[nodiscard]] bool equals(const SingleColumnLayoutComponentViewModel &other) const override;

    TextAlignment textAlignment = TextAlignment::left;
    QColor backgroundColor = Qt::transparent;
    double borderRadius = 0.0;
};

/// Image and horizontal rule: blocks selected between their edges.
class BoxComponentViewModel : public SingleColumnLayoutComponentViewModel
{
public:
    using SingleColumnLayoutComponentViewModel::SingleColumnLayoutComponentViewModel;

    [[nodiscard]] bool equals(const SingleColumnLayoutComponentViewModel &other) const override;

    std::optional<UpstreamDownstreamNodeSelection> selection;
    QColor selectionColor = Qt::transparent;
};

class ImageComponentViewModel final : public BoxComponentViewModel
{
public:
    ImageComponentViewModel(QString nodeId, QString imageUrl)
        : BoxComponentViewModel(std::move(nodeId)), imageUrl(std::move(imageUrl))
    {}

    [[nodiscard]] ComponentViewModelPtr copy() const override
    {
        return std::make_shared<ImageComponentViewModel>(*this);
    }
    [[nodiscard]] QString typeName() const override
    {
        return QStringLiteral("ImageComponentViewModel");
    }
    [[nodiscard]] bool equals(const SingleColumnLayoutComponentViewModel &other) const override;

    QString imageUrl;
};

class HorizontalRuleComponentViewModel final : public BoxComponentViewModel
{
public:
    using BoxComponentViewModel::BoxComponentViewModel;

    [[nodiscard]] ComponentViewModelPtr copy() const override
    {
        return std::make_shared<HorizontalRuleComponentViewModel>(*this);
    }
    [[nodiscard]] QString typeName() const override
    {
        return QStringLiteral("HorizontalRuleComponentViewModel");
    }
};

/// Blocks [at, at + removed) of one view model replaced by [at, at + inserted) of the next;
/// the blocks after them move by inserted - removed.
struct BlockSplice
{
    qsizetype at = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;

    [[nodiscard]] qsizetype delta() const { return inserted - removed; }
    /// Where a block of the earlier view model is in the later one; -1 when it was removed.
    [[nodiscard]] qsizetype later(qsizetype earlier) const
    {
        return earlier < at ? earlier : earlier < at + removed ? -1 : earlier + delta();
    }
    /// Where a block of the later view model was in the earlier one; -1 when it is new.
    [[nodiscard]] qsizetype earlier(qsizetype later) const
    {
        return later < at ? later : later < at + inserted ? -1 : later - delta();
    }
    bool operator==(const BlockSplice &) const = default;
};

/// Node id to block index. A spliced index looks up the splice's own blocks and asks the one
/// it was spliced from for the rest, so that a paste does not hash every block again.
class NodeIdIndex
{
public:
    explicit NodeIdIndex(
        const QList<std::shared_ptr<SingleColumnLayoutComponentViewModel>> &blocks);
    NodeIdIndex(std::shared_ptr<const NodeIdIndex> base, const BlockSplice &splice,
                const QList<std::shared_ptr<SingleColumnLayoutComponentViewModel>> &blocks);

    /// -1 when no block has the id; for equal ids the later block.
    [[nodiscard]] qsizetype indexOf(const QString &nodeId) const;
    [[nodiscard]] bool unique() const { return m_unique; }
    [[nodiscard]] int depth() const { return m_depth; }

private:
    std::shared_ptr<const NodeIdIndex> m_base;
    BlockSplice m_splice;
    QHash<QString, qsizetype> m_own;
    bool m_unique = true;
    int m_depth = 0;
};

/// The presenter's output: one view model per node, in document order.
class SingleColumnLayoutViewModel
{
public:
    SingleColumnLayoutViewModel() = default;
    explicit SingleColumnLayoutViewModel(QList<ComponentViewModelPtr> componentViewModels,
                                         QMarginsF padding = {});

    [[nodiscard]] const QList<ComponentViewModelPtr> &componentViewModels() const
    {
        return m_componentViewModels;
    }
    [[nodiscard]] const QMarginsF &padding() const { return m_padding; }
    /// For equal ids the later entry wins.
    [[nodiscard]] ComponentViewModelPtr getComponentViewModelByNodeId(const QString &nodeId) const;
    /// The index of a node's view model: `hint` when its id matches, else the index's; -1 when
    /// there is none.
    [[nodiscard]] qsizetype indexOfNodeId(const QString &nodeId, qsizetype hint) const;
    /// Whether no two blocks have the same node id.
    [[nodiscard]] bool hasUniqueNodeIds() const;
    /// A view model of `componentViewModels`, which have this one's ids in this one's order: it
    /// shares this one's id look-up instead of building its own.
    [[nodiscard]] SingleColumnLayoutViewModel
    withSameNodeIds(QList<ComponentViewModelPtr> componentViewModels, QMarginsF padding) const;
    /// A view model of `componentViewModels`, which are this one's blocks changed by `splice`:
    /// its id look-up is this one's with the splice on top.
    [[nodiscard]] SingleColumnLayoutViewModel
    withSplice(QList<ComponentViewModelPtr> componentViewModels, const BlockSplice &splice) const;

private:
    QMarginsF m_padding;
    QList<ComponentViewModelPtr> m_componentViewModels;
    void ensureIndex() const;

    // Built at the first look-up: most view models of the pipeline are only walked in order.
    mutable std::shared_ptr<const NodeIdIndex> m_indexByNodeId;
};

} // namespace tovra::document_editor
