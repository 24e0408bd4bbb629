#include "document_editor/default_editor/layout_single_column/single_column_layout_view_models.h"

#include "document_editor/core/stylesheet.h"

#include <limits>
#include <typeinfo>

namespace tovra::document_editor {

const TextStyleBuilder &noStyleBuilder()
{
    static const TextStyleBuilder builder = std::make_shared<const AttributionStyleBuilder>(
        [](const AttributionSet &) { return defaultTextStyle(); });
    return builder;
}

void SingleColumnLayoutComponentViewModel::applyStyles(const StyleMap &styles)
{
    maxWidth = styles.get<double>(kMaxWidthKey).value_or(std::numeric_limits<double>::infinity());
    padding = styles.get<CascadingPadding>(kPaddingKey).value_or(CascadingPadding{}).toEdgeInsets();
}

bool SingleColumnLayoutComponentViewModel::equals(
    const SingleColumnLayoutComponentViewModel &other) const
{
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
    SingleColumnLayoutComponentViewModel::applyStyles(styles);
    // The builder keeps the map and reads it at each call.
    textStyleBuilder = std::make_shared<const AttributionStyleBuilder>(
        [styles](const AttributionSet &attributions) {
            const TextStyle base =
                styles.get<TextStyle>(kTextStyleKey).value_or(defaultTextStyle());
            const auto styler = styles.get<InlineTextStyler>(kInlineTextStylerKey);
            return styler && *styler ? (*styler)(attributions, base) : base;
        });
}

bool TextComponentViewModel::equals(const SingleColumnLayoutComponentViewModel &other) const
{
    if (!SingleColumnLayoutComponentViewModel::equals(other))
        return false;
    const auto &text = static_cast<const TextComponentViewModel &>(other);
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
    const qsizetype index = indexOfNodeId(nodeId, -1);
    return index >= 0 ? m_componentViewModels[index] : nullptr;
}

qsizetype SingleColumnLayoutViewModel::indexOfNodeId(const QString &nodeId, qsizetype hint) const
{
    if (hint >= 0 && hint < m_componentViewModels.size() &&
        sameNodeId(m_componentViewModels[hint]->nodeId, nodeId))
        return hint;
    ensureIndex();
    return m_indexByNodeId->value(nodeId, -1);
}

bool SingleColumnLayoutViewModel::hasUniqueNodeIds() const
{
    ensureIndex();
    return m_indexByNodeId->size() == m_componentViewModels.size();
}

SingleColumnLayoutViewModel
SingleColumnLayoutViewModel::withSameNodeIds(QList<ComponentViewModelPtr> componentViewModels,
                                             QMarginsF padding) const
{
    Q_ASSERT(componentViewModels.size() == m_componentViewModels.size());
    SingleColumnLayoutViewModel viewModel(std::move(componentViewModels), padding);
    viewModel.m_indexByNodeId = m_indexByNodeId;
    return viewModel;
}

void SingleColumnLayoutViewModel::ensureIndex() const
{
    if (m_indexByNodeId)
        return;
    auto index = std::make_shared<QHash<QString, qsizetype>>();
    index->reserve(m_componentViewModels.size());
    for (qsizetype i = 0; i < m_componentViewModels.size(); ++i)
        index->insert(m_componentViewModels[i]->nodeId, i);
    m_indexByNodeId = std::move(index);
}

} // namespace tovra::document_editor
