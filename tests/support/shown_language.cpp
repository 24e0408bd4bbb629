/*
 * Checks that screens follow the chosen language. `shownTexts` walks a widget tree and gathers its
 * readable texts, `looksVietnamese` judges each one by its letters, and `expectBothLanguages`
 * builds every screen once per language and applies both. A screen is built only after its
 * translations are loaded, so texts fixed during building come out in the right language.
 */
#include "support/shown_language.h"

#include "core/i18n.h"
#include "support/screenshot_folder.h"
#include "widgets/lists/tovra_tab_bar.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace tovra::test {

namespace {

QString plainOf(const QString &text)
{
    // Plain text is returned untouched, as reading it as HTML would fold its line breaks and runs
    // of spaces.
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

void addText(QStringList &texts, const QString &text)
{
    const QString shown = text.trimmed();
    if (!shown.isEmpty())
        texts.append(shown);
}

// The checks are not exclusive: a button with a tooltip adds both its text and the tooltip.
// Multi-line editors give only their placeholder, not their content.
void addTextsOf(const QWidget &widget, QStringList &texts)
{
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        addText(texts, plainOf(label->text()));
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        addText(texts, button->text());
    if (const auto *edit = qobject_cast<const QLineEdit *>(&widget)) {
        addText(texts, edit->text());
        addText(texts, edit->placeholderText());
    }
    if (const auto *edit = qobject_cast<const QTextEdit *>(&widget))
        addText(texts, edit->placeholderText());
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(&widget))
        addText(texts, edit->placeholderText());
    if (const auto *tabs = qobject_cast<const QTabBar *>(&widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            addText(texts, tabs->tabText(i));
    }
    if (const auto *tabs = qobject_cast<const TovraTabBar *>(&widget)) {
        for (const QString &tab : tabs->tabs())
            addText(texts, tab);
    }
    if (const auto *box = qobject_cast<const QComboBox *>(&widget)) {
        // Takes every entry, not just the selected one, so the closed part of the list is checked
        // as well.
        for (int i = 0; i < box->count(); ++i)
            addText(texts, box->itemText(i));
    }
    addText(texts, widget.accessibleName());
    addText(texts, widget.toolTip());
}

} // namespace

QStringList shownTexts(const QWidget &root)
{
    QStringList texts;
    addTextsOf(root, texts);
    for (const QWidget *child : root.findChildren<QWidget *>()) {
        // Asks whether the child would show if `root` were shown, so it works on a screen that was
        // never opened.
        if (child->isVisibleTo(&root))
            addTextsOf(*child, texts);
    }
    return texts;
}

bool looksVietnamese(const QString &text)
{
    static const QRegularExpression marks(
        QStringLiteral("[àáạảãâầấậẩẫăằắặẳẵèéẹẻẽêềếệểễìíịỉĩòóọỏõôồốộổỗơờớợởỡùúụủũưừứựửữỳýỵỷỹđ]"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression money(QStringLiteral("\\d\\s?đ"));
    // The amount goes first: `50.000đ` loses `0đ` and leaves `50.00`, which has no mark, while
    // `đồng` follows no digit and still matches.
    return marks.match(QString(text).remove(money)).hasMatch();
}

void expectBothLanguages(const std::vector<LanguageCase> &cases)
{
    for (const LanguageCase &screen : cases) {
        SCOPED_TRACE(screen.name);
        // A failed load leaves the whole function, so the remaining cases are not run.
        ASSERT_TRUE(loadTranslations(QStringLiteral("en")));
        {
            // The inner block destroys the English screen before the language changes.
            const std::unique_ptr<QWidget> english = screen.build();
            if (picturesAsked()) {
                // English runs longer: the picture shows it in the phone-sized window.
                english->resize(540, 1080);
                english->show();
                settleForPicture(300);
                // A case named `sign in` is saved as `english-sign-in.png`.
                english->grab().save(
                    QDir(screenshotFolder())
                        .filePath(QStringLiteral("english-%1.png")
                                      .arg(QString::fromUtf8(screen.name)
                                               .replace(QLatin1Char(' '), QLatin1Char('-')))));
            }
            QStringList vietnamese;
            for (const QString &text : shownTexts(*english)) {
                if (looksVietnamese(text))
                    vietnamese.append(text);
            }
            // An expectation and not an assertion, so the Vietnamese half and the other cases
            // still run and report.
            EXPECT_TRUE(vietnamese.isEmpty()) << "Vietnamese in English:\n"
                                              << vietnamese.join(QLatin1Char('\n')).toStdString();
        }
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
        const std::unique_ptr<QWidget> vietnamese = screen.build();
        const QStringList texts = shownTexts(*vietnamese);
        // One text is enough, since names, figures and the like carry no marks in either language.
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), looksVietnamese))
            << "no Vietnamese by default:\n"
            << texts.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace tovra::test
