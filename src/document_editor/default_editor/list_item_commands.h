#pragma once

#include "document_editor/core/document_editor.h"

namespace tovra::document_editor {

// These commands are given the ids of existing list items only; callers check the node first.

class SplitListItemCommand final : public EditorCommand
{
public:
    SplitListItemCommand(QString nodeId, TextNodePosition splitPosition, QString newNodeId)
        : m_nodeId(std::move(nodeId))
        , m_splitPosition(splitPosition)
        , m_newNodeId(std::move(newNodeId))
    {}
    void execute(MutableDocument &document, DocumentEditorTransaction &transaction) override;

private:
    QString m_nodeId;
    TextNodePosition m_splitPosition;
    QString m_newNodeId;
};

/// Indents run from 0 to `kMaxListItemIndent`.
inline constexpr int kMaxListItemIndent = 6;

class IndentListItemCommand final : public EditorCommand
{
public:
    explicit IndentListItemCommand(QString nodeId) : m_nodeId(std::move(nodeId)) {}
    void execute(MutableDocument &document, DocumentEditorTransaction &transaction) override;

private:
    QString m_nodeId;
};

/// One level less; at level 0 the item becomes a paragraph.
class UnIndentListItemCommand final : public EditorCommand
{
public:
    explicit UnIndentListItemCommand(QString nodeId) : m_nodeId(std::move(nodeId)) {}
    void execute(MutableDocument &document, DocumentEditorTransaction &transaction) override;

private:
    QString m_nodeId;
};

class ConvertListItemToParagraphCommand final : public EditorCommand
{
public:
    explicit ConvertListItemToParagraphCommand(QString nodeId) : m_nodeId(std::move(nodeId)) {}
    void execute(MutableDocument &document, DocumentEditorTransaction &transaction) override;

private:
    QString m_nodeId;
};

} // namespace tovra::document_editor
