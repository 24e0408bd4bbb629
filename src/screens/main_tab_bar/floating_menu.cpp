#include "screens/main_tab_bar/floating_menu.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/theme_model.h"

#include <QVBoxLayout>

namespace tovra::screens {

FloatingMenu::FloatingMenu(std::vector<Action> actions, std::function<void()> onClose,
                           QWidget *parent)
    : QWidget(parent), m_actions(std::move(actions))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const ThemeData &theme = ThemeModel::current();
    for (const Action &action : m_actions) {
        column->addWidget(
            new RoundedTovraButton({.title = i18n(action.titleKey),
                                    .onPressed = action.onPressed,
                                    .fillColor = theme.bottomNavigation.backgroundColor,
                                    .cornerRadius = 20,
                                    .textColor = theme.primaryColor,
                                    .bordered = true,
                                    .padding = QMargins(16, 8, 16, 8)},
                                   this));
    }
    auto *close = new RoundedTovraButton({.title = QStringLiteral("✕"),
                                          .onPressed = std::move(onClose),
                                          .fillColor = theme.primaryColor,
                                          .cornerRadius = 28,
                                          .textColor = Qt::white},
                                         this);
    close->setObjectName(QStringLiteral("FloatingMenuClose"));
    close->setFixedSize(56, 56);
    column->addWidget(close, 0, Qt::AlignRight);
}

void FloatingMenu::place(int bottom)
{
    adjustSize();
    const int right = qRound(SizeConfig::screenWidth() - 16);
    setGeometry(right - width(), bottom - height(), width(), height());
}

QStringList FloatingMenu::titles() const
{
    QStringList texts;
    for (const Action &action : m_actions)
        texts << i18n(action.titleKey);
    return texts;
}

} // namespace tovra::screens
