#pragma once

#include <QString>

#include <functional>

class QLineEdit;

namespace tovra::buysell {

/// A field's text with its selection (base and extent) and composing range (-1 for none).
struct TextEditingValue
{
    QString text;
    int selectionBase = -1;
    int selectionExtent = -1;
    int composingStart = -1;
    int composingEnd = -1;

    bool operator==(const TextEditingValue &) const = default;

    /// The text with a collapsed caret at `offset` and no composing range.
    [[nodiscard]] static TextEditingValue collapsed(QString text, int offset);
    [[nodiscard]] static TextEditingValue atEnd(QString text);
};

/// Shapes each edit of a field: gets the value before and after it, returns what the field
/// keeps. Keeps no state between edits.
class TextInputFormatter
{
public:
    virtual ~TextInputFormatter() = default;
    [[nodiscard]] virtual TextEditingValue
    formatEditUpdate(const TextEditingValue &oldValue, const TextEditingValue &newValue) const = 0;
};

/// Runs `formatter` on every edit the user makes in `field` (typing, pasting, deleting); the
/// field keeps the formatter's value, then `onEdited` gets its text. Texts set by the program
/// are not formatted. The formatter must outlive the field.
void installInputFormatter(QLineEdit &field, const TextInputFormatter &formatter,
                           std::function<void(const QString &)> onEdited = {});

} // namespace tovra::buysell
