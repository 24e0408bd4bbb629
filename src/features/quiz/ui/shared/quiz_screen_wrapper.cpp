/*
 * Frames a page as a header above a white panel, over a gradient the widget paints itself. The
 * constructor builds the layout and takes the given body and button into the panel, while
 * paintEvent fills the whole area, which shows behind the header and at the panel's rounded top
 * corners.
 */
#include "features/quiz/ui/shared/quiz_screen_wrapper.h"

#include "features/quiz/ui/shared/quiz_header.h"
#include "widgets/theme/palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace tovra::quiz {

QuizScreenWrapper::QuizScreenWrapper(Args args, NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new QuizHeader(args.title, navigation, std::move(args.onBack), this);
    column->addWidget(m_header);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("quizPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    // The selector names the panel, so the background and radius do not spread to the body and
    // button inside it.
    panel->setStyleSheet(QStringLiteral("#quizPanel { background: %1; border-top-left-radius: "
                                        "20px; border-top-right-radius: 20px; }")
                             .arg(palette::css(palette::kWhite)));
    auto *inside = new QVBoxLayout(panel);
    inside->setContentsMargins(16, 20, 16, 16);
    inside->setSpacing(12);
    if (args.body) {
        args.body->setParent(panel);
        // Stretch 1 gives the body the spare height.
        inside->addWidget(args.body, 1);
    }
    if (args.bottomButton) {
        args.bottomButton->setParent(panel);
        inside->addWidget(args.bottomButton);
    }
    column->addWidget(panel, 1);
}

void QuizScreenWrapper::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, QColor(palette::kPrimaryDark));
    band.setColorAt(1, QColor(palette::kTimeFillStart));
    painter.fillRect(rect(), band);
}

} // namespace tovra::quiz
