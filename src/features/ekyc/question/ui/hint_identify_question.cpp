/*
 * Shows a question's hint as a sheet: a header with the title, a divider, the HTML body and a
 * button that closes it. The constructor splits the hint and fills the widgets, while the height
 * is left until the first show, when the width to wrap the text at can be read. The sheet then
 * gets a fixed height that fits the text or stops at a share of the screen.
 */
#include "features/ekyc/question/ui/hint_identify_question.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/sheets/bottom_sheet_app_bar.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QFrame>
#include <QPair>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tovra::ekyc {

QPair<QString, QString> HintIdentifyQuestion::splitHint(const QString &data)
{
    // "<h1> A </h1>B" splits into "<h1> A " and "B", which gives the title "A" and the body "B".
    const QStringList pieces = data.split(QStringLiteral("</h1>"));
    // A split yields at least one piece, so fewer than two means the closing tag is absent.
    if (pieces.size() < 2)
        return {QString(), data};
    QString title = pieces.at(0);
    title.remove(QStringLiteral("<h1>"));
    return {title.trimmed(), pieces.at(1)};
}

HintIdentifyQuestion::HintIdentifyQuestion(QString data, NavigationServiceType *navigation,
                                           QWidget *parent)
    : QWidget(parent)
{
    const ThemeData &theme = ThemeModel::current();
    const auto [title, body] = splitHint(data);
    m_title = title;

    fillBackground(*this, Qt::white);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 16);
    layout->setSpacing(0);
    layout->addWidget(new BottomSheetAppBar(m_title, QColor(Qt::white), nullptr, false, this));
    auto *divider = new QFrame(this);
    divider->setFixedHeight(2);
    divider->setStyleSheet(
        QStringLiteral("background: %1;").arg(theme.dividerColor.name(QColor::HexArgb)));
    layout->addWidget(divider);

    m_body = new QTextBrowser(this);
    m_body->setFrameShape(QFrame::NoFrame);
    // A clicked link must not make the browser load another document in place of the hint.
    m_body->setOpenLinks(false);
    m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const TextStyle &small = theme.titleSmall;
    // Must come before the HTML is set, since a document applies its default style sheet only to
    // HTML inserted afterwards.
    m_body->document()->setDefaultStyleSheet(
        QStringLiteral(
            "p { font-size: %1px; font-weight: %2; } li { font-size: 14px; font-weight: 400; }")
            .arg(small.size)
            .arg(small.weight));
    m_body->setHtml(body);
    m_body->document()->setDocumentMargin(16);
    layout->addWidget(m_body, 1);

    auto *buttonRow = new QHBoxLayout();
    buttonRow->setContentsMargins(16, 8, 16, 0);
    buttonRow->addWidget(
        new RoundedTovraButton({.title = i18n(QStringLiteral("ekyc_question_hint_understood")),
                                .onPressed =
                                    [navigation] {
                                        // The pointer is captured as it is, so the service must
                                        // outlive the sheet; with null the button does nothing.
                                        if (navigation)
                                            navigation->pop();
                                    }},
                               this));
    layout->addLayout(buttonRow);
}

void HintIdentifyQuestion::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    measureOnce();
}

// Fixes the sheet's height on the first show; later shows keep it, even if the width has changed
// since.
void HintIdentifyQuestion::measureOnce()
{
    if (m_measured)
        return;
    m_measured = true;
    // Wrapping the text at this width is what gives the document a height to read. The screen
    // width stands in when the widget has none yet, and the lower bound of 1 keeps the width
    // positive.
    m_body->document()->setTextWidth(
        std::max(1, width() > 0 ? width() : int(SizeConfig::screenWidth())));
    // The constants reserve room for what surrounds the body; the 2 matches the divider. On a
    // screen 800 high the limit is 760: a document of 400 gives 530, while one of 700 would need
    // 830 and is cut to 760, leaving the body to scroll.
    const int content = int(m_body->document()->size().height()) + 56 + 2 + 72;
    const int limit = int(SizeConfig::screenHeight() * 0.95);
    setFixedHeight(std::min(content, limit));
}

} // namespace tovra::ekyc
