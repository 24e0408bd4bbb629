/*
 * Builds a fixed-height bar with a back arrow and a title; everything is set once in the
 * constructor and the click simply runs the given callback.
 */
#include "features/authentication/ui/login/login_top_bar.h"

#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace tovra::authentication {

LoginTopBar::LoginTopBar(const QString &title, std::function<void()> onBack, QWidget *parent)
    : QWidget(parent)
{
    const auto &theme = ThemeModel::current();
    setFixedHeight(52);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    auto *back = new QToolButton(this);
    back->setObjectName(QStringLiteral("loginTopBarBack"));
    back->setText(QStringLiteral("‹"));
    back->setAutoRaise(true);
    back->setFixedSize(36, 36);
    QFont arrow = back->font();
    arrow.setPointSizeF(20);
    back->setFont(arrow);
    // An empty callback hides the arrow; the cast is needed because std::function converts to bool
    // only explicitly.
    back->setVisible(static_cast<bool>(onBack));
    connect(back, &QToolButton::clicked, this, [onBack] {
        if (onBack)
            onBack();
    });
    auto *label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("loginTopBarTitle"));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(theme.titleMedium.font());
    row->addWidget(back);
    row->addWidget(label, 1);
    // Matches the arrow's width of 36, so with the arrow shown the title has equal space on both
    // sides.
    row->addSpacing(36);
}

} // namespace tovra::authentication
