/*
 * Finds the Vietnamese texts a widget tree shows. `shownTexts` collects from the root and its
 * visible descendants, and `vietnameseTexts` keeps those that `looksVietnamese` accepts, so an
 * empty result means none was found.
 */
#include "support/vietnamese_texts.h"

#include "widgets/lists/tovra_tab_bar.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace tovra::test {

namespace {

void appendShown(const QWidget &widget, QStringList &texts)
{
    const auto add = [&texts](const QString &text) {
        if (!text.trimmed().isEmpty())
            texts.append(text.trimmed());
    };
    // Labels may hold markup; converting them keeps tags and attributes out of the texts.
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        add(QTextDocumentFragment::fromHtml(label->text()).toPlainText());
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        add(button->text());
    // Only the placeholder is taken: what the field contains is not collected.
    if (const auto *line = qobject_cast<const QLineEdit *>(&widget))
        add(line->placeholderText());
    if (const auto *edit = qobject_cast<const QTextEdit *>(&widget))
        add(edit->placeholderText());
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(&widget))
        add(edit->placeholderText());
    if (const auto *tabs = qobject_cast<const TovraTabBar *>(&widget))
        for (const QString &tab : tabs->tabs())
            add(tab);
    add(widget.accessibleName());
}

} // namespace

bool looksVietnamese(const QString &text)
{
    static const QRegularExpression marks(
        QStringLiteral("[àáạảãâầấậẩẫăằắặẳẵèéẹẻẽêềếệểễìíịỉĩòóọỏõôồốộổỗơờớợởỡùúụủũưừứựửữỳýỵỷỹđ]"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression money(QStringLiteral("\\d\\s?đ"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Strips amounts before looking for marks: `5 đ` and `5 Đ` vanish entirely, while `5 điểm`
    // leaves `iểm` and still matches. The removal works on a copy because `text` is const.
    return marks.match(QString(text).remove(money)).hasMatch();
}

QStringList shownTexts(const QWidget &root)
{
    QStringList texts;
    appendShown(root, texts);
    for (const QWidget *child : root.findChildren<QWidget *>())
        if (child->isVisibleTo(&root))
            appendShown(*child, texts);
    return texts;
}

QStringList vietnameseTexts(const QWidget &root)
{
    QStringList found;
    for (const QString &text : shownTexts(root))
        if (looksVietnamese(text) && !found.contains(text))
            found.append(text);
    return found;
}

} // namespace tovra::test
