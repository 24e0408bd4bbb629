/*
 * Lays out the quiz result as a scrolling column of appetite name, gauge and one line per
 * industry, above a fixed button. Everything is built once in the constructor from the stored
 * result. The same result is turned into a watch list when the button is pressed, and the
 * navigator opens the next page with it.
 */
#include "features/quiz/ui/result/quiz_result_screen.h"

#include "core/i18n.h"
#include "features/quiz/navigation/quiz_navigator.h"
#include "features/quiz/ui/result/risk_gauge.h"
#include "features/quiz/ui/shared/quiz_screen_wrapper.h"
#include "platform/models/risk_appetite.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::quiz {

QString QuizResultScreen::appetiteKey(const watch_list::QuizResult &result)
{
    // The index is cast to the enum, whose text serves as a translation key and not as the words
    // to show.
    return text(RiskAppetite(result.appetiteIndex()));
}

QuizResultScreen::QuizResultScreen(watch_list::QuizResult result, bool isWatchListSaved,
                                   QuizNavigator &navigator, QWidget *parent)
    : QWidget(parent)
    , m_result(std::move(result))
    , m_isWatchListSaved(isWatchListSaved)
    , m_navigator(navigator)
{
    setObjectName(QStringLiteral("QuizResultScreen"));
    const ThemeData &theme = ThemeModel::current();
    auto *scroll = new ScrollPage({.margins = QMargins(0, 8, 0, 8), .spacing = 12});
    QVBoxLayout *column = scroll->column();
    auto *intro = new QLabel(i18n(QStringLiteral("your_risk_appetite_is")), scroll->content());
    intro->setAlignment(Qt::AlignCenter);
    intro->setFont(theme.bodyLarge.font());
    column->addWidget(intro);
    // From here on m_result must be used: the result parameter was moved from in the initialiser
    // list.
    const QString key = appetiteKey(m_result);
    // Translated first and put in capitals afterwards, because the lookup needs the key unchanged.
    auto *name = new QLabel(i18n(key).toUpper(), scroll->content());
    name->setObjectName(QStringLiteral("quizAppetite"));
    name->setAlignment(Qt::AlignCenter);
    name->setFont(TextStyle{24, 700, 32}.font());
    name->setStyleSheet(QStringLiteral("color: %1;").arg(theme.primaryColor.name()));
    column->addWidget(name);
    m_gauge = new RiskGauge(m_result, scroll->content());
    column->addWidget(m_gauge, 0, Qt::AlignHCenter);
    // Both values go into one arg call, which fills the markers in a single pass, so a percent
    // sign in the translation cannot be taken for a marker. Escaping keeps characters such as < or
    // & in the sector text from being read as markup.
    auto *recommends =
        new QLabel(i18n(QStringLiteral("tovra_recommends_sectors")) +
                       QStringLiteral(" <b style=\"color:%1\">%2</b>")
                           .arg(theme.primaryColor.name(),
                                i18n(QStringLiteral("suitable_sectors")).toHtmlEscaped()),
                   scroll->content());
    recommends->setTextFormat(Qt::RichText);
    recommends->setWordWrap(true);
    recommends->setFont(theme.bodyLarge.font());
    column->addWidget(recommends);
    // An empty list simply adds no lines. Each name is escaped because the label is set to rich
    // text.
    for (const QString &industry : m_result.industries()) {
        auto *line = new QLabel(QStringLiteral(" •  <b>%1</b>").arg(industry.toHtmlEscaped()),
                                scroll->content());
        line->setObjectName(QStringLiteral("quizIndustry"));
        line->setTextFormat(Qt::RichText);
        line->setFont(theme.bodyLarge.font());
        column->addWidget(line);
    }
    // Takes up the spare height, so a short result stays at the top instead of spreading out.
    column->addStretch(1);
    auto *button = new RoundedTovraButton({.title = i18n(QStringLiteral("show_recommended_stocks")),
                                           .onPressed = [this] { showRecommendedStocks(); }});
    button->setObjectName(QStringLiteral("quizShowStocks"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(new QuizScreenWrapper(
        {.title = i18n(QStringLiteral("Result")), .body = scroll, .bottomButton = button},
        m_navigator.navigation(), this));
}

void QuizResultScreen::keepNavigator(std::shared_ptr<QuizNavigator> navigator)
{
    // The page works through the m_navigator reference, which keeps nothing alive; this shared
    // pointer does. It must hold the same object that the constructor got, since storing another
    // would not redirect the reference.
    m_ownNavigator = std::move(navigator);
}

void QuizResultScreen::showRecommendedStocks()
{
    // The list is made anew from the result at each press. The saved flag travels along, because
    // the next page uses it to decide whether to offer its save button.
    m_navigator.toQuizWatchList(watch_list::WatchList::fromQuizResult(m_result),
                                m_isWatchListSaved);
}

} // namespace tovra::quiz
