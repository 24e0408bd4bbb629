#include "document_editor/input/text_editing_value.h"

namespace tovra::document_editor {

QString TextRange::toString() const
{
    return QStringLiteral("[TextRange] - start: %1, end: %2").arg(start).arg(end);
}

QString TextSelection::toString() const
{
    return QStringLiteral("[TextSelection] - base: %1, extent: %2, affinity: %3")
        .arg(baseOffset)
        .arg(extentOffset)
        .arg(document_editor::toString(affinity));
}

QString TextEditingValue::toString() const
{
    return QStringLiteral("[TextEditingValue] - text: \"%1\", %2, composing %3")
        .arg(text, selection.toString(), composing.toString());
}

TextRange composingOf(const TextEditingDelta &delta)
{
    return std::visit([](const auto &d) { return d.composing; }, delta);
}

bool isNonTextUpdate(const TextEditingDelta &delta)
{
    return std::holds_alternative<TextEditingDeltaNonTextUpdate>(delta);
}

QString toString(const TextEditingDelta &delta)
{
    struct Describe
    {
        QString operator()(const TextEditingDeltaInsertion &d) const
        {
            return QStringLiteral("[Insertion] - \"%1\" at %2")
                .arg(d.textInserted)
                .arg(d.insertionOffset);
        }
        QString operator()(const TextEditingDeltaDeletion &d) const
        {
            return QStringLiteral("[Deletion] - ") + d.deletedRange.toString();
        }
        QString operator()(const TextEditingDeltaReplacement &d) const
        {
            return QStringLiteral("[Replacement] - %1 by \"%2\"")
                .arg(d.replacedRange.toString(), d.replacementText);
        }
        QString operator()(const TextEditingDeltaNonTextUpdate &d) const
        {
            return QStringLiteral("[NonTextUpdate] - %1, composing %2")
                .arg(d.selection.toString(), d.composing.toString());
        }
    };
    return std::visit(Describe{}, delta);
}

QString toString(TextInputAction action)
{
    static const char *const names[] = {
        "none",     "unspecified",    "done", "go",    "search",        "send",   "next",
        "previous", "continueAction", "join", "route", "emergencyCall", "newline"};
    return QString::fromLatin1(names[int(action)]);
}

} // namespace tovra::document_editor
