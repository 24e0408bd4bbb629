/*
 * Builds the quiz's header row: a back arrow, a centred title and a close button, both buttons
 * acting through the navigation service. That service is captured by reference, so it must outlive
 * the header.
 */
#include "features/quiz/ui/shared/quiz_header.h"

#include "widgets/controls/tovra_app_bar.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tovra::quiz {

QuizHeader::QuizHeader(const QString &title, NavigationServiceType &navigation,
                       std::function<void()> onBack, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QuizHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    m_back = new AppBarBackButton(Qt::white, this);
    m_back->setObjectName(QStringLiteral("quizBack"));
    // A given onBack replaces the pop entirely, so that callback must close the page itself when
    // needed.
    connect(m_back, &QAbstractButton::clicked, this,
            [onBack = std::move(onBack), &navigation] { onBack ? onBack() : navigation.pop(); });
    row->addWidget(m_back);
    auto *label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("quizTitle"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setMaximumHeight(2 * label->fontMetrics().lineSpacing() + 24);
    label->setFont(ThemeModel::current().titleMedium.withWeight(700).font());
    label->setStyleSheet(QStringLiteral("color: white;"));
    // The only stretch in the row, so the title takes all the width the two buttons leave.
    row->addWidget(label, 1);
    m_close = new AppBarBackButton(Qt::white, this, AppBarBackButton::Kind::close);
    m_close->setObjectName(QStringLiteral("quizClose"));
    // Leaves the whole flow at once, without consulting onBack.
    connect(m_close, &QAbstractButton::clicked, this, [&navigation] { navigation.popToRoot(); });
    row->addWidget(m_close);
}

} // namespace tovra::quiz
