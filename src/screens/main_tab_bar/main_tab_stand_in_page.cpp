#include "screens/main_tab_bar/main_tab_stand_in_page.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::screens {

MainTabStandInPage::MainTabStandInPage(MainTabBarItem item, QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("MainTabStandInPage.") + enumText(item));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    m_column = new QVBoxLayout(content);
    const int padding = qRound(SizeConfig::horizontalPadding());
    m_column->setContentsMargins(padding, padding * 2, padding, padding);
    auto *heading = new QLabel(i18n(title(item)), content);
    heading->setObjectName(QStringLiteral("MainTabStandInTitle"));
    const TextStyle &style = ThemeModel::current().titleLarge;
    heading->setFont(style.font());
    QPalette colors = heading->palette();
    colors.setColor(QPalette::WindowText, style.color);
    heading->setPalette(colors);
    m_column->addWidget(heading);
    m_column->addStretch(1);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
}

} // namespace tovra::screens
