#pragma once

#include "document_editor/input/text_editing_value.h"

namespace tovra::document_editor {

class CommonEditorOperations;
class DocumentComposer;
class DocumentEditor;

/// Turns the input method's edits of the document image into editing operations. Keeps no
/// state: every change is mapped through a fresh image of the current selection.
class SoftwareKeyboardHandler
{
public:
    SoftwareKeyboardHandler(DocumentEditor &editor, DocumentComposer &composer,
                            CommonEditorOperations &operations);

    /// A delta that cannot be mapped onto the document is dropped and logged; the rest apply.
    void applyDeltas(const TextEditingDeltas &deltas);

    void insert(const TextSelection &insertionPosition, const QString &text);
    void replace(const TextRange &replacedRange, const QString &text);
    void deleteRange(const TextRange &deletedRange);
    void performAction(TextInputAction action);

private:
    void applyInsertion(const TextEditingDeltaInsertion &delta);
    void applyReplacement(const TextEditingDeltaReplacement &delta);
    void applyDelta(const TextEditingDelta &delta);
    void convertByPatternAtExtent();

    DocumentEditor &m_editor;
    DocumentComposer &m_composer;
    CommonEditorOperations &m_operations;
};

} // namespace tovra::document_editor
