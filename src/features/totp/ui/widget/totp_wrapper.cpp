/*
 * Stacks the app bar above a content surface without gaps and paints a gradient behind both. The
 * surface has its own background, which leaves the gradient to the bar.
 */
#include "features/totp/ui/widget/totp_wrapper.h"

#include "features/totp/ui/widget/totp_app_bar.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/home_bg_gradient.h"
#include "widgets/theme/theme_model.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tovra::totp {

TotpWrapper::TotpWrapper(TotpAppBar *appBar, QWidget *content, QWidget *parent)
    : QWidget(parent), m_appBar(appBar)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Adding the bar to the layout makes this frame its parent, so `m_appBar` is a plain reference
    // that must not be deleted here.
    layout->addWidget(appBar);
    auto *surface = new QWidget;
    fillBackground(*surface, ThemeModel::current().scaffoldBackgroundColor);
    auto *inner = new QVBoxLayout(surface);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(content);
    layout->addWidget(surface, 1);
}

void TotpWrapper::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), homeBgGradient(width()));
}

} // namespace tovra::totp
