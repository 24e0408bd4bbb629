#pragma once

#include "document_editor/core/mutable_document.h"

#include <functional>

namespace tovra::document_editor {

/// The structural edits a command may make; each forwards at once to the document.
class DocumentEditorTransaction
{
public:
    explicit DocumentEditorTransaction(MutableDocument &document) : m_document(document) {}

    [[nodiscard]] MutableDocument &document() const { return m_document; }
    void insertNodeAt(int index, DocumentNodePtr node)
    {
        m_document.insertNodeAt(index, std::move(node));
    }
    void insertNodesAt(int index, QList<DocumentNodePtr> nodes)
    {
        m_document.insertNodesAt(index, std::move(nodes));
    }
    void insertNodeBefore(const DocumentNode &existingNode, DocumentNodePtr newNode)
    {
        m_document.insertNodeBefore(existingNode, std::move(newNode));
    }
    void insertNodeAfter(const DocumentNode &existingNode, DocumentNodePtr newNode)
    {
        m_document.insertNodeAfter(existingNode, std::move(newNode));
    }
    void replaceNode(const DocumentNode &oldNode, DocumentNodePtr newNode)
    {
        m_document.replaceNode(oldNode, std::move(newNode));
    }
    bool deleteNode(const DocumentNode &node) { return m_document.deleteNode(node); }

private:
    MutableDocument &m_document;
};

class EditorCommand
{
public:
    virtual ~EditorCommand() = default;
    /// May throw `EditorException`; changes made before the throw stay.
    virtual void execute(MutableDocument &document, DocumentEditorTransaction &transaction) = 0;
};

class EditorCommandFunction final : public EditorCommand
{
public:
    using Function = std::function<void(MutableDocument &, DocumentEditorTransaction &)>;

    explicit EditorCommandFunction(Function function) : m_function(std::move(function)) {}

    void execute(MutableDocument &document, DocumentEditorTransaction &transaction) override
    {
        m_function(document, transaction);
    }

private:
    Function m_function;
};

/// The one door through which edits reach the document. No history; the document tells its
/// listeners once per command.
class DocumentEditor
{
public:
    explicit DocumentEditor(MutableDocument &document) : m_document(document) {}

    [[nodiscard]] MutableDocument &document() const { return m_document; }
    void executeCommand(EditorCommand &command);
    void executeCommand(EditorCommand &&command) { executeCommand(command); }
    /// A random version-4 UUID in its 36-character hyphenated form.
    [[nodiscard]] static QString createNodeId();

private:
    MutableDocument &m_document;
};

} // namespace tovra::document_editor
