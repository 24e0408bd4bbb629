/*
 * Stacks a centred picture, a wrapped line of translated text and a button in one column. The
 * widget keeps no state of its own: the callback it receives goes straight into the button, so
 * pressing that button is the one way on from here.
 */
#include "features/quiz/ui/shared/quiz_introduce.h"

#include "core/i18n.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::quiz {

QuizIntroduce::QuizIntroduce(std::function<void()> openQuiz, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QuizIntroduce"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 12, 8, 12);
    column->setSpacing(12);
    auto *picture = new QSvgWidget(assetsDir() + QStringLiteral("/quiz/quiz_intro.svg"), this);
    picture->setFixedSize(160, 112);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    auto *banner = new QLabel(i18n(QStringLiteral("quiz_banner")), this);
    banner->setObjectName(QStringLiteral("quizBannerText"));
    banner->setWordWrap(true);
    banner->setAlignment(Qt::AlignCenter);
    banner->setFont(ThemeModel::current().bodyMedium.font());
    column->addWidget(banner);
    // `openQuiz` is moved into the button's arguments, so it must not be used after this
    // statement.
    auto *button = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("quiz_now")), .onPressed = std::move(openQuiz)}, this);
    button->setObjectName(QStringLiteral("quizNow"));
    column->addWidget(button);
}

} // namespace tovra::quiz
