#include "features/buysell/kit/text_input_formatter.h"

#include <QLineEdit>

#include <memory>

namespace tovra::buysell {

TextEditingValue TextEditingValue::collapsed(QString text, int offset)
{
    return TextEditingValue{std::move(text), offset, offset, -1, -1};
}

TextEditingValue TextEditingValue::atEnd(QString text)
{
    const int end = int(text.size());
    return collapsed(std::move(text), end);
}

namespace {

TextEditingValue valueOf(const QLineEdit &field)
{
    return TextEditingValue::collapsed(field.text(), field.cursorPosition());
}

// The field's value now and before its last change of text: a user edit shows up as
// textChanged followed by textEdited, so the formatter is handed the value before it.
struct FieldHistory
{
    TextEditingValue before;
    TextEditingValue current;
};

} // namespace

void installInputFormatter(QLineEdit &field, const TextInputFormatter &formatter,
                           std::function<void(const QString &)> onEdited)
{
    auto history = std::make_shared<FieldHistory>();
    history->current = valueOf(field);
    history->before = history->current;
    QLineEdit *edit = &field;
    QObject::connect(edit, &QLineEdit::textChanged, edit, [history, edit] {
        history->before = history->current;
        history->current = valueOf(*edit);
    });
    QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit, [history, edit] {
        if (edit->text() == history->current.text)
            history->current = valueOf(*edit);
    });
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [history, edit, &formatter, onEdited = std::move(onEdited)] {
                         TextEditingValue result =
                             formatter.formatEditUpdate(history->before, valueOf(*edit));
                         // Grouping may make the text longer than the field holds: the edit is
                         // refused whole, since a cut text shows a figure nothing uses.
                         if (result.text.size() > edit->maxLength())
                             result = history->before;
                         if (edit->text() != result.text)
                             edit->setText(result.text);
                         edit->setCursorPosition(result.selectionExtent);
                         history->current = valueOf(*edit);
                         if (onEdited)
                             onEdited(edit->text());
                     });
}

} // namespace tovra::buysell
