/*
 * Helpers for finding character bounds, guessing the direction of a paragraph and turning a
 * position into a word or paragraph selection. The selection functions share textSelectionAt,
 * which finds the node's component in the layout, lets it work out the offsets and wraps them as a
 * document selection.
 */
#include "document_editor/default_editor/text_tools.h"

#include "document_editor/core/document_layout.h"
#include "document_editor/infrastructure/character_movement.h"

#include <QRegularExpression>

namespace tovra::document_editor {

int getCharacterStartBounds(const QString &text, int offset)
{
    if (offset <= 0)
        return 0;
    return previousGraphemeBoundary(text, offset);
}

int getCharacterEndBounds(const QString &text, int offset)
{
    // At or past the end the result is the text's length, so callers never get an offset outside
    // the text from this branch.
    if (offset >= text.size())
        return int(text.size());
    return nextGraphemeBoundary(text, offset);
}

TextDirection getParagraphDirection(const QString &text)
{
    // Matches only the first character, which must lie in one of the right-to-left ranges; Hebrew
    // alef, U+05D0, falls in the first. Being static, the pattern is built once.
    static const QRegularExpression rtl(
        QStringLiteral("^[\\x{0591}-\\x{07FF}\\x{FB1D}-\\x{FDFD}\\x{FE70}-\\x{FEFC}]"));
    // Leading spaces would hide the first real character from the pattern. A text that starts with
    // a digit counts as left-to-right even if Hebrew follows, and so does a blank one.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return TextDirection::ltr;
    return rtl.match(trimmed).hasMatch() ? TextDirection::rtl : TextDirection::ltr;
}

namespace {

template<typename Query>
std::optional<DocumentSelection> textSelectionAt(const DocumentLayout &documentLayout,
                                                 const DocumentPosition &position, Query query)
{
    const auto *component = documentLayout.getComponentByNodeId(position.nodeId);
    // The cast gives null for a missing component too, so one check covers an unknown node and one
    // without text.
    const auto *text = dynamic_cast<const TextComposable *>(component);
    const auto *textPosition = asText(position.nodePosition);
    if (!text || !textPosition)
        return std::nullopt;
    const TextNodeSelection selection = query(*text, *textPosition);
    // Both ends carry the same node id, so the selection never leaves that node.
    return DocumentSelection{
        DocumentPosition{position.nodeId, TextNodePosition{selection.baseOffset}},
        DocumentPosition{position.nodeId, TextNodePosition{selection.extentOffset}}};
}

} // namespace

std::optional<DocumentSelection> getWordSelection(const DocumentLayout &documentLayout,
                                                  const DocumentPosition &position)
{
    return textSelectionAt(documentLayout, position,
                           [](const TextComposable &text, const TextNodePosition &at) {
                               return text.getWordSelectionAt(at);
                           });
}

std::optional<DocumentSelection> getParagraphSelection(const DocumentLayout &documentLayout,
                                                       const DocumentPosition &position)
{
    return textSelectionAt(documentLayout, position,
                           [](const TextComposable &text, const TextNodePosition &at) {
                               // The component decides how far the contiguous text reaches around
                               // the position; nothing here looks for line breaks.
                               return text.getContiguousTextSelectionAt(at);
                           });
}

} // namespace tovra::document_editor
