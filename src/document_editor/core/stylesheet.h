#pragma once

#include "document_editor/attributed/attribution.h"
#include "document_editor/core/text_style.h"

#include <QList>
#include <QMarginsF>
#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tovra::document_editor {

class DocumentNode;
class MutableDocument;

using InlineTextStyler = std::function<TextStyle(const AttributionSet &, const TextStyle &)>;

inline const QString kInlineTextStylerKey = QStringLiteral("inlineTextStyler");
inline const QString kTextStyleKey = QStringLiteral("textStyle");
inline const QString kPaddingKey = QStringLiteral("padding");
inline const QString kMaxWidthKey = QStringLiteral("maxWidth");
inline const QString kBackgroundColorKey = QStringLiteral("backgroundColor");
inline const QString kBorderRadiusKey = QStringLiteral("borderRadius");

/// Padding whose absent sides let an earlier rule's sides show through.
struct CascadingPadding
{
    std::optional<double> left;
    std::optional<double> right;
    std::optional<double> top;
    std::optional<double> bottom;

    static CascadingPadding all(double value) { return {value, value, value, value}; }
    static CascadingPadding symmetric(std::optional<double> horizontal,
                                      std::optional<double> vertical)
    {
        return {horizontal, horizontal, vertical, vertical};
    }
    /// Each side of `later` where it is set, else this padding's side.
    [[nodiscard]] CascadingPadding cascadeWith(const CascadingPadding &later) const;
    [[nodiscard]] QMarginsF toEdgeInsets() const;
    bool operator==(const CascadingPadding &) const = default;
};

/// Style values by key, in the order they were first set. Values: `InlineTextStyler`,
/// `TextStyle`, `CascadingPadding`, `double` (maxWidth, borderRadius), `QColor`.
class StyleMap
{
public:
    StyleMap() = default;
    StyleMap(std::initializer_list<std::pair<QString, std::any>> entries);

    [[nodiscard]] const std::any *find(const QString &key) const;
    template<typename T> [[nodiscard]] std::optional<T> get(const QString &key) const
    {
        const std::any *value = find(key);
        if (value == nullptr)
            return std::nullopt;
        if (const T *typed = std::any_cast<T>(value))
            return *typed;
        return std::nullopt;
    }
    void set(const QString &key, std::any value);
    /// The same keys in the same order with equal values. Functions cannot be compared and
    /// count as equal: every map of one stylesheet carries that stylesheet's inline styler.
    [[nodiscard]] bool sameValues(const StyleMap &other) const;
    /// Adds `later`'s entries: text styles merge, paddings cascade, any other present value stays.
    void mergeFrom(const StyleMap &later);

private:
    std::vector<std::pair<QString, std::any>> m_entries;
};

class BlockMatcher
{
public:
    virtual ~BlockMatcher() = default;
    [[nodiscard]] virtual bool matches(const MutableDocument &document,
                                       const DocumentNode &node) const = 0;
};

/// Which blocks a rule applies to: a block type, the block type of the node before, a place.
class BlockSelector
{
public:
    /// All blocks when `blockType` is none.
    explicit BlockSelector(std::optional<QString> blockType = std::nullopt);

    static BlockSelector all() { return BlockSelector(); }
    [[nodiscard]] BlockSelector after(const QString &precedingBlockType) const;
    [[nodiscard]] BlockSelector last() const;
    [[nodiscard]] bool matches(const MutableDocument &document, const DocumentNode &node) const;
    [[nodiscard]] QString toString() const;

private:
    std::optional<QString> m_blockType;
    std::optional<QString> m_precedingBlockType;
    std::shared_ptr<const BlockMatcher> m_positionMatcher;
};

using Styler = std::function<StyleMap(const MutableDocument &, const DocumentNode &)>;

struct StyleRule
{
    BlockSelector selector;
    Styler styler;
};

/// What each block looks like: rules in cascade order, and how attributions style a run.
struct Stylesheet
{
    QList<StyleRule> rules;
    InlineTextStyler inlineTextStyler;

    /// The merged style map of one block.
    [[nodiscard]] StyleMap styleBlock(const MutableDocument &document,
                                      const DocumentNode &node) const;
};

/// The id of a node's "blockType" attribution, none when it has none.
[[nodiscard]] std::optional<QString> blockTypeOf(const DocumentNode &node);

} // namespace tovra::document_editor
