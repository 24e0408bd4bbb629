/*
 * Describes places and selections in a document as plain values that can be copied, compared and
 * printed. A NodePosition is a place inside one node, either a text offset or an edge of a block;
 * a DocumentPosition adds the node's id, and two of these form a selection or a range. A selection
 * keeps its direction, while a range runs from upstream to downstream. Collapsing a selection
 * takes the document as well, to find the order of its nodes.
 */
#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>
#include <variant>

namespace tovra::document_editor {

enum class TextAffinity : int { upstream, downstream };

[[nodiscard]] QString toString(TextAffinity affinity);

/// The caret place before the character at `offset` of a text node.
struct TextNodePosition
{
    int offset = 0;
    // Takes part in equality and in the hash: offset 3 upstream and offset 3 downstream are
    // different positions.
    TextAffinity affinity = TextAffinity::downstream;

    bool operator==(const TextNodePosition &) const = default;
    [[nodiscard]] QString toString() const;
    friend size_t qHash(const TextNodePosition &position, size_t seed = 0)
    {
        return qHashMulti(seed, position.offset, int(position.affinity));
    }
};

/// The upstream (before) or downstream (after) edge of a block node.
struct UpstreamDownstreamNodePosition
{
    TextAffinity affinity = TextAffinity::upstream;

    static UpstreamDownstreamNodePosition upstream() { return {TextAffinity::upstream}; }
    static UpstreamDownstreamNodePosition downstream() { return {TextAffinity::downstream}; }
    bool operator==(const UpstreamDownstreamNodePosition &) const = default;
    [[nodiscard]] QString toString() const;
    friend size_t qHash(const UpstreamDownstreamNodePosition &position, size_t seed = 0)
    {
        return ::qHash(int(position.affinity), seed);
    }
};

using NodePosition = std::variant<TextNodePosition, UpstreamDownstreamNodePosition>;

[[nodiscard]] inline size_t hashOf(const NodePosition &position)
{
    // The kind of position is not mixed in, so a text position and an edge may share a hash;
    // equality still tells them apart.
    return std::visit([](const auto &p) { return qHash(p); }, position);
}

[[nodiscard]] QString toString(const NodePosition &position);
[[nodiscard]] QString typeName(const NodePosition &position);
[[nodiscard]] inline const TextNodePosition *asText(const NodePosition &position)
{
    // Null when the variant holds an edge. The pointer aims into the argument, so it must not be
    // kept longer than that.
    return std::get_if<TextNodePosition>(&position);
}
[[nodiscard]] inline const UpstreamDownstreamNodePosition *asEdge(const NodePosition &position)
{
    return std::get_if<UpstreamDownstreamNodePosition>(&position);
}

/// A selection inside one text node; `start` and `end` are the smaller and larger offsets.
struct TextNodeSelection
{
    // With the default of -1 at both ends isValid() is false, though isCollapsed() is true, so
    // check validity before using the offsets.
    int baseOffset = -1;
    int extentOffset = -1;
    TextAffinity affinity = TextAffinity::downstream;
    bool isDirectional = false;

    [[nodiscard]] int start() const { return std::min(baseOffset, extentOffset); }
    [[nodiscard]] int end() const { return std::max(baseOffset, extentOffset); }
    [[nodiscard]] bool isCollapsed() const { return baseOffset == extentOffset; }
    [[nodiscard]] bool isValid() const { return baseOffset >= 0 && extentOffset >= 0; }
    // Built from the offset alone, so the result is downstream whatever affinity this selection
    // has.
    [[nodiscard]] TextNodePosition extent() const { return TextNodePosition{extentOffset}; }
    // Direction counts: base 2 with extent 5 differs from base 5 with extent 2, although start()
    // is 2 and end() is 5 for both.
    bool operator==(const TextNodeSelection &) const = default;
    [[nodiscard]] QString toString() const;
};

struct UpstreamDownstreamNodeSelection
{
    UpstreamDownstreamNodePosition base;
    UpstreamDownstreamNodePosition extent;

    // There are just two edges, so a selection that is not collapsed spans the whole block.
    [[nodiscard]] bool isCollapsed() const { return base == extent; }
    bool operator==(const UpstreamDownstreamNodeSelection &) const = default;
    [[nodiscard]] QString toString() const;
};

using NodeSelection = std::variant<TextNodeSelection, UpstreamDownstreamNodeSelection>;

[[nodiscard]] QString toString(const NodeSelection &selection);

struct DocumentPosition
{
    QString nodeId;
    // Defaults to the variant's first alternative, a text position at offset 0, so it must be set
    // for a block that has only edges.
    NodePosition nodePosition;

    [[nodiscard]] DocumentPosition copyWith(NodePosition position) const
    {
        return DocumentPosition{nodeId, position};
    }
    bool operator==(const DocumentPosition &) const = default;
    [[nodiscard]] QString toString() const;
    friend size_t qHash(const DocumentPosition &position, size_t seed = 0)
    {
        return ::qHash(position.nodeId, seed) ^ hashOf(position.nodePosition);
    }
};

// Used here only by reference, so this declaration is enough and the header need not include the
// document's.
class MutableDocument;

/// Base is where the selection started, extent where it ends (the caret); base may come after
/// extent.
struct DocumentSelection
{
    DocumentPosition base;
    DocumentPosition extent;

    static DocumentSelection collapsed(const DocumentPosition &position)
    {
        return DocumentSelection{position, position};
    }
    // Compares node id and full node position, so the same offset with two different affinities
    // does not count as collapsed.
    [[nodiscard]] bool isCollapsed() const { return base == extent; }
    // An end passed as nullopt stays as it is.
    [[nodiscard]] DocumentSelection copyWith(std::optional<DocumentPosition> newBase,
                                             std::optional<DocumentPosition> newExtent) const
    {
        return DocumentSelection{newBase.value_or(base), newExtent.value_or(extent)};
    }
    // Keeps the base and moves the caret, so the result may run backwards, or be collapsed when
    // position equals base.
    [[nodiscard]] DocumentSelection expandTo(const DocumentPosition &position) const
    {
        return DocumentSelection{base, position};
    }
    /// Both need the nodes of base and extent to be in `document`.
    [[nodiscard]] DocumentSelection collapseUpstream(const MutableDocument &document) const;
    [[nodiscard]] DocumentSelection collapseDownstream(const MutableDocument &document) const;
    bool operator==(const DocumentSelection &) const = default;
    [[nodiscard]] QString toString() const;
    friend size_t qHash(const DocumentSelection &selection, size_t seed = 0)
    {
        return qHash(selection.base, seed) ^ ::qHash(selection.extent.nodeId, seed) ^
               hashOf(selection.extent.nodePosition);
    }
};

/// Start lies upstream of end.
struct DocumentRange
{
    // Nothing here checks the order; the code that builds a range must put the upstream position
    // first.
    DocumentPosition start;
    DocumentPosition end;

    bool operator==(const DocumentRange &) const = default;
    [[nodiscard]] QString toString() const;
    friend size_t qHash(const DocumentRange &range, size_t seed = 0)
    {
        return qHash(range.start, seed) ^ qHash(range.end, seed);
    }
};

/// The part of a document selection that falls on one node; the flags take no part in equality.
struct DocumentNodeSelection
{
    QString nodeId;
    // Defaults to a text selection with both offsets at -1, which isValid() rejects.
    NodeSelection nodeSelection;
    bool isExtent = false;
    bool highlightWhenEmpty = false;

    bool operator==(const DocumentNodeSelection &other) const
    {
        return nodeId == other.nodeId && nodeSelection == other.nodeSelection;
    }
    [[nodiscard]] QString toString() const;
};

} // namespace tovra::document_editor
