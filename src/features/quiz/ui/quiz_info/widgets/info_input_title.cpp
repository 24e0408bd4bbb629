/*
 * Lays out a shortened title with an error mark beside it. The mark's own visibility is the only
 * record of the error state: setError changes it and hasError reads it back.
 */
#include "features/quiz/ui/quiz_info/widgets/info_input_title.h"

#include "widgets/controls/info_button.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tovra::quiz {

InfoInputTitle::InfoInputTitle(const QString &title, bool error, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InfoInputTitle"));
    const ThemeData &theme = ThemeModel::current();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_title = new QLabel(this);
    m_title->setFont(theme.titleSmall.font());
    // The text is cut with an ellipsis at 300 px. The font must be set first, because the width is
    // measured with the label's font metrics.
    m_title->setText(m_title->fontMetrics().elidedText(title, Qt::ElideRight, 300));
    row->addWidget(m_title);
    // Drawn, not written: the fonts at hand need not hold a circled "i".
    m_error = new InfoButton({}, theme.errorColor, 16, QMargins(0, 0, 0, 0), this);
    m_error->setObjectName(QStringLiteral("quizFieldError"));
    // The mark is a button used only as a picture, so it takes neither mouse nor focus.
    m_error->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_error->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_error);
    row->addStretch(1);
    setError(error);
}

void InfoInputTitle::setError(bool error)
{
    m_error->setVisible(error);
}

// isHidden() reports the mark's own state; isVisible() would also be false while a parent is not
// shown.
bool InfoInputTitle::hasError() const
{
    return !m_error->isHidden();
}

} // namespace tovra::quiz
