/*
 * Builds the guide sheet from translated text: the rules arrive as one HTML string, `listItems`
 * cuts it into plain items, and the constructor turns each item into a bullet label under the
 * example card. The sheet keeps no state, and its button only pops the page.
 */
#include "features/ekyc/document_capture/ui/guide_take_document.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/sheets/bottom_sheet_app_bar.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::ekyc {

namespace {

QString guideTakeDocumentHtml()
{
    return i18n(QStringLiteral("ekyc_guide_items"));
}

} // namespace

QStringList GuideTakeDocument::listItems(const QString &html)
{
    // The lazy `.*?` ends each item at its nearest `</li>`; a greedy match would swallow the whole
    // list as one item. The dot also matches line breaks, so an item may span lines. `<li> A
    // </li><li>B</li>` gives "A" and "B", and text without a bare `<li>` gives an empty list.
    static const QRegularExpression item(QStringLiteral("<li>(.*?)</li>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList items;
    for (auto match = item.globalMatch(html); match.hasNext();)
        items.append(match.next().captured(1).trimmed());
    return items;
}

GuideTakeDocument::GuideTakeDocument(NavigationServiceType *navigation, QWidget *parent)
    : QWidget(parent)
{
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, Qt::white);
    const int side = int(SizeConfig::horizontalPadding());
    auto *column = new QVBoxLayout(this);
    // The column has no side margins so that the app bar spans the full width; the bullets and the
    // button add `side` themselves.
    column->setContentsMargins(0, 0, 0, side);
    column->setSpacing(10);
    column->addWidget(new BottomSheetAppBar(i18n(QStringLiteral("ekyc_guide_title")),
                                            QColor(Qt::white), nullptr, true, this));
    auto *example =
        new QSvgWidget(assetsDir() + QStringLiteral("/ekyc/nation_id_example.svg"), this);
    example->setFixedSize(300, 190);
    column->addWidget(example, 0, Qt::AlignHCenter);
    for (const QString &text : listItems(guideTakeDocumentHtml())) {
        auto *line = new QLabel(QStringLiteral("• ") + text, this);
        line->setWordWrap(true);
        line->setStyleSheet(theme.bodyMedium.styleSheet());
        line->setContentsMargins(side, 0, side, 0);
        column->addWidget(line);
    }
    auto *understood =
        new RoundedTovraButton({.title = i18n(QStringLiteral("ekyc_guide_understood")),
                                .onPressed =
                                    [navigation] {
                                        // A null navigation is accepted: the button then does
                                        // nothing.
                                        if (navigation)
                                            navigation->pop();
                                    }},
                               this);
    understood->setFixedHeight(48);
    auto *inset = new QHBoxLayout();
    inset->setContentsMargins(side, 8, side, 0);
    inset->addWidget(understood);
    column->addLayout(inset);
}

} // namespace tovra::ekyc
