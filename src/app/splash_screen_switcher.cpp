#include "app/splash_screen_switcher.h"

#include "app/splash_screen.h"
#include "core/launch.h"
#include "widgets/theme/fill_background.h"

#include <QTimer>
#include <QVBoxLayout>

namespace tovra {

SplashScreenSwitcher::SplashScreenSwitcher(StartupFunction startup, QWidget *parent)
    : QWidget(parent)
{
    fillBackground(*this, Qt::white);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_child = new SplashScreen(this);
    layout->addWidget(m_child);

    QTimer::singleShot(0, this, [this, startup = std::move(startup)] {
        launch(this, run(QPointer<SplashScreenSwitcher>(this), startup));
    });
}

QCoro::Task<> SplashScreenSwitcher::run(QPointer<SplashScreenSwitcher> self,
                                        StartupFunction startup)
{
    std::unique_ptr<QWidget> child = co_await startup();
    if (self && child)
        self->setChild(child.release());
}

void SplashScreenSwitcher::setChild(QWidget *child)
{
    QWidget *splash = m_child;
    if (splash) {
        layout()->removeWidget(splash);
        splash->hide();
    }
    child->setParent(this);
    layout()->addWidget(child);
    m_child = child;
    m_switched = true;
    // Given its place before it is shown, the widget lays out its first page before any frame,
    // rather than drawing itself empty once and again when the layout has sized it.
    child->setGeometry(rect());
    child->show();
    if (splash)
        splash->deleteLater();
    Q_EMIT switched(child);
}

} // namespace tovra
