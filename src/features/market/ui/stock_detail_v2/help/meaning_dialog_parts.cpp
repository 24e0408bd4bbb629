/*
 * Builds the styled HTML label shared by the explanation sheets and dialogs, and the dialog body
 * that puts this label and a confirming button in one scrolling column.
 */
#include "features/market/ui/stock_detail_v2/help/meaning_dialog_parts.h"

#include "core/i18n.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/dialogs/dialog_button.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::market {

QLabel *makeMeaningText(const QString &html, QWidget *parent)
{
    auto *text = new QLabel(html, parent);
    text->setObjectName(QStringLiteral("meaning"));
    // Set explicitly because QLabel otherwise guesses the format from the text.
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setStyleSheet(ThemeModel::current().bodyMedium.styleSheet());
    return text;
}

void fillMeaningDialog(QWidget *dialog, const QString &html, QMargins outer, QMargins textMargins,
                       int gap, std::function<void()> onUnderstood)
{
    auto *layout = new QVBoxLayout(dialog);
    // Zeroed so that the margins in outer, given to the scroll page, are not added to the layout's
    // default ones.
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new ScrollPage({.margins = outer}, dialog);
    QWidget *content = scroll->content();
    QVBoxLayout *column = scroll->column();
    auto *text = makeMeaningText(html, content);
    // These margins inset the text alone; the button below keeps the column's full width.
    text->setContentsMargins(textMargins);
    column->addWidget(text);
    column->addSpacing(gap);
    column->addWidget(
        makeDialogRoundedButton(i18n(QStringLiteral("know")), std::move(onUnderstood), content));
    layout->addWidget(scroll);
}

} // namespace tovra::market
