/*
 * Stacks the page dots above the register and log-in buttons and gives each button its caller's
 * callback. The theme and paddings are read only in the constructor, so this view does not apply
 * later changes to them. Page changes go through setCurrentPage() to the dots.
 */
#include "screens/walkthrough/walkthrough_bottom_view.h"

#include "core/i18n.h"
#include "screens/walkthrough/walkthrough_dots.h"
#include "screens/walkthrough/walkthrough_top_view.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/theme_model.h"

#include <QVBoxLayout>

namespace tovra::screens {

namespace {

const QColor kWalkthroughButtonBlue(47, 139, 203);

} // namespace

WalkthroughBottomView::WalkthroughBottomView(int currentPage, std::function<void()> onLogin,
                                             std::function<void()> onRegister, QWidget *parent)
    : QWidget(parent), m_dots(new WalkthroughDots(WalkthroughTopView::kPageCount, this))
{
    const ThemeData &theme = ThemeModel::current();
    // Designated initialisers must keep the order of the fields in Args; those left out take their
    // defaults.
    m_register = new RoundedTovraButton(
        RoundedTovraButton::Args{
            .title = i18n(QStringLiteral("register")),
            .onPressed = std::move(onRegister),
            .fillColor = theme.scaffoldBackgroundColor,
            .borderColor = kWalkthroughButtonBlue,
            .textColor = theme.primaryColor,
            .bordered = true,
        },
        this);
    m_login = new RoundedTovraButton(
        RoundedTovraButton::Args{
            .title = i18n(QStringLiteral("log in")),
            .onPressed = std::move(onLogin),
            .fillColor = kWalkthroughButtonBlue,
            .textColor = theme.scaffoldBackgroundColor,
        },
        this);

    // The cast drops the fraction, as the layout takes whole pixels.
    const int horizontal = int(SizeConfig::horizontalPadding());
    const int vertical = int(SizeConfig::verticalPadding());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(horizontal, 0, horizontal, vertical);
    column->setSpacing(0);
    column->addWidget(m_dots);
    // Scales the padding before the cast: 15.5 gives 20, whereas the already cut 15 would give 19.
    column->addSpacing(int(1.3 * SizeConfig::verticalPadding()));
    column->addWidget(m_register);
    // Integer division, so 15 gives a gap of 7.
    column->addSpacing(vertical / 2);
    column->addWidget(m_login);
    // Needs m_dots, which the initialiser list has already created.
    setCurrentPage(currentPage);
}

void WalkthroughBottomView::setCurrentPage(int page)
{
    m_dots->setCurrentPage(page);
}

} // namespace tovra::screens
