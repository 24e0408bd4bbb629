/*
 * Offers a fixed list of answers in a popup menu and reports the chosen one. Two builder lambdas
 * supply the menu's parts: one makes the button that shows the current value, the other makes an
 * entry for each answer. A choice sets m_chosen, passes the text to the menu and then calls
 * m_onChange; choose() takes the same path from code. The menu holds only the shown text, while
 * the full answer goes to the callback.
 */
#include "features/quiz/ui/quiz_info/widgets/earning_tile.h"

#include "core/i18n.h"
#include "features/quiz/ui/quiz_info/widgets/choose_button.h"
#include "features/quiz/ui/quiz_info/widgets/info_input_title.h"
#include "widgets/controls/default_popup_menu.h"
#include "widgets/controls/popup_menu_builder.h"
#include "widgets/controls/popup_menu_route.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::quiz {

EarningTile::EarningTile(std::function<void(const QuizAnswer &)> onChange,
                         QList<QuizAnswer> answers, QWidget *parent)
    : QWidget(parent), m_onChange(std::move(onChange)), m_answers(std::move(answers))
{
    setObjectName(QStringLiteral("EarningTile"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_title = new InfoInputTitle(i18n(QStringLiteral("average_monthly_income")), false, this);
    column->addWidget(m_title);
    // The arguments are completed before the menu is built, because they are moved into it at the
    // end.
    PopupMenuBuilder::Args args;
    // The prompt is the menu's initial value, so the button shows it like any other value;
    // m_chosen is what tells the two apart.
    args.initialValue = i18n(QStringLiteral("choose_income_range"));
    args.screenPadding = QMarginsF(24, 24, 24, 24);
    args.gap = 4;
    // Runs when the menu needs its button, so it reads m_chosen at that moment: grey for the
    // prompt, black for a chosen answer.
    args.anchorBuilder = [this](const QVariant &value, std::function<void()> open,
                                QWidget *parent) -> QWidget * {
        auto *button = new ChooseButton(
            {.text = value.toString(),
             .onTap = std::move(open),
             .textColor = m_chosen ? QColor(palette::kBlack) : QColor(palette::kTextGrey),
             .arrow = true},
            parent);
        button->setObjectName(QStringLiteral("quizIncomeButton"));
        return button;
    };
    args.menuBuilder = [this](const QVariant &, std::function<void(const QVariant &)> select,
                              QWidget *) -> QWidget * {
        QList<QWidget *> entries;
        for (const QuizAnswer &answer : m_answers) {
            auto *entry = new QPushButton(answer.text);
            entry->setObjectName(QStringLiteral("quizIncomeEntry"));
            entry->setFlat(true);
            entry->setCursor(Qt::PointingHandCursor);
            entry->setFont(ThemeModel::current().bodyLarge.font());
            entry->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; "
                                                "padding: 10px 16px; }"));
            // Each entry captures its own copy of the answer, so it does not depend on the loop
            // variable.
            connect(entry, &QPushButton::clicked, this, [this, select, answer] {
                // Set before select, so that a button built for the new value already gets the
                // black text.
                m_chosen = true;
                select(answer.text);
                if (m_onChange)
                    m_onChange(answer);
            });
            entries.append(entry);
        }
        return new DefaultPopupMenu(entries, ThemeModel::current().dividerColor);
    };
    m_menu = new PopupMenuBuilder(std::move(args), this);
    column->addWidget(m_menu);
}

void EarningTile::setError(bool error)
{
    m_title->setError(error);
}

void EarningTile::openMenu()
{
    m_menu->pushMenu();
}

// Follows the same order as a click on a menu entry: flag, shown text, callback. The answer is not
// checked against m_answers.
void EarningTile::choose(const QuizAnswer &answer)
{
    m_chosen = true;
    m_menu->setValueAndPop(answer.text);
    if (m_onChange)
        m_onChange(answer);
}

// Before a choice this is the translated prompt, so a non-empty text does not mean an answer was
// given; isChosen() tells that.
QString EarningTile::shownText() const
{
    return m_menu->value().toString();
}

} // namespace tovra::quiz
