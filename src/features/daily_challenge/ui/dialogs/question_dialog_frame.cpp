/*
 * Builds a dialog's column from top to bottom out of Args: close icon, picture, title, body lines,
 * main button and second action, leaving out the optional parts that are not set. The arguments
 * stay in a member because the button handlers read their actions and results at click time, long
 * after construction. Both action buttons leave through closeDialogThen, while the close icon uses
 * closeDialog and passes nothing on.
 */
#include "features/daily_challenge/ui/dialogs/question_dialog_frame.h"

#include "features/daily_challenge/ui/challenge_look.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/navigation/hero.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::daily_challenge {

// The arguments are moved into m_args, so the body must read m_args and not the emptied parameter.
QuestionDialogFrame::QuestionDialogFrame(Args args, QWidget *parent)
    : DialogCard(16, parent), m_args(std::move(args))
{
    // Subclasses replace this name in their own constructors, which run afterwards.
    setObjectName(QStringLiteral("QuestionDialogFrame"));
    setFixedWidth(335);
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    // Side margins of 20 leave 335 - 40 = 295 pixels for the content.
    column->setContentsMargins(20, 12, 20, 16);
    column->setSpacing(8);

    auto *close =
        new AppBarBackButton(kChallengeHeading.color, this, AppBarBackButton::Kind::close);
    close->setObjectName(QStringLiteral("challengeDialogClose"));
    close->setFixedSize(28, 28);
    connect(close, &QAbstractButton::clicked, this, [this] { closeDialog(); });
    m_close = close;
    column->addWidget(close, 0, Qt::AlignRight);

    if (!m_args.picture.isEmpty()) {
        QWidget *picture = challengePicture(m_args.picture, QSize(150, 120), this);
        // The tag belongs to the picture, so a heroTag without a picture has no effect.
        if (!m_args.heroTag.isEmpty())
            setHeroTag(*picture, m_args.heroTag);
        column->addWidget(picture, 0, Qt::AlignHCenter);
    }

    // Only an unset title is left out; an empty string still adds a label.
    if (m_args.titleHtml) {
        QLabel *title = challengeLabel(*m_args.titleHtml, kChallengeValue.withWeight(700),
                                       Qt::AlignCenter, true, this);
        title->setObjectName(QStringLiteral("challengeDialogTitle"));
        column->addWidget(title);
    }
    for (const QString &line : m_args.lines) {
        QLabel *body = challengeLabel(line, kChallengeBody.withColor(QColor(palette::kTextMuted)),
                                      Qt::AlignCenter, true, this);
        // The lines share one name, by which DailyChallengeDetailDialog finds them to align them
        // left.
        body->setObjectName(QStringLiteral("challengeDialogLine"));
        column->addWidget(body);
    }
    column->addSpacing(8);
    auto *main = new RoundedTovraButton(
        {.title = m_args.mainTitle,
         .onPressed = [this] { closeDialogThen(m_args.mainAction, m_args.mainResult); }},
        this);
    main->setObjectName(QStringLiteral("challengeDialogMain"));
    m_main = main;
    column->addWidget(main);
    // Without a second title m_second stays null, so callers of secondButton() must expect null.
    if (m_args.secondTitle) {
        auto *second = new QPushButton(*m_args.secondTitle, this);
        second->setObjectName(QStringLiteral("challengeDialogSecond"));
        second->setFlat(true);
        second->setCursor(Qt::PointingHandCursor);
        second->setFont(kChallengeStrong.font());
        second->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: none; padding: 8px; }")
                .arg(theme.primaryColor.name()));
        connect(second, &QPushButton::clicked, this,
                [this] { closeDialogThen(m_args.secondAction, m_args.secondResult); });
        m_second = second;
        column->addWidget(second);
    }
}

} // namespace tovra::daily_challenge
