/*
 * Shows the phone number page and the SMS code page side by side on a strip behind a viewport one
 * page wide. Back and the number page's callback act on the notifier; its changed signal runs
 * refresh(), which updates the title, back button and progress and calls showPage() if the page is
 * a different one. The code page is built anew on each entry and deleted after the way back, while
 * the number page stays. No layout manages the strip, so layoutPages() places it by hand.
 */
#include "features/ekyc/verify_phone/ui/verify_phone_screen.h"

#include "core/i18n.h"
#include "features/ekyc/verify_phone/navigation/verify_phone_navigator.h"
#include "features/ekyc/verify_phone/ui/input_phone_notifier.h"
#include "features/ekyc/verify_phone/ui/input_phone_view.h"
#include "features/ekyc/verify_phone/ui/verify_phone_code_notifier.h"
#include "features/ekyc/verify_phone/ui/verify_phone_code_view.h"
#include "features/ekyc/verify_phone/ui/verify_phone_notifier.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::ekyc {

VerifyPhoneScreen::VerifyPhoneScreen(Deps deps, std::function<void()> completion, QWidget *parent)
    : QWidget(parent), m_deps(std::move(deps))
{
    m_notifier = new VerifyPhoneNotifier(m_deps.navigator, std::move(completion),
                                         m_deps.currentUserBackend, this);
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, Qt::white);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new TovraAppBar({.onBack = [this] { m_notifier->backPage(); },
                                 .titleStyle = TextStyle{16, 500, 24, Qt::black}},
                                this);
    m_back = bar->backButton();
    m_title = bar->titleLabel();
    m_title->setObjectName(QStringLiteral("pageTitle"));
    m_exit = new QPushButton(i18n(QStringLiteral("verify_phone_exit")));
    m_exit->setObjectName(QStringLiteral("exit"));
    m_exit->setFlat(true);
    m_exit->setFixedSize(64, 48);
    m_exit->setCursor(Qt::PointingHandCursor);
    m_exit->setStyleSheet(
        QStringLiteral("QPushButton { border: none; font-size: 16px; color: %1; }")
            .arg(theme.primaryColor.name(QColor::HexArgb)));
    bar->addAction(m_exit);
    layout->addWidget(bar);

    auto *progress = new QWidget(this);
    progress->setFixedHeight(3);
    m_progress = new QHBoxLayout(progress);
    m_progress->setContentsMargins(0, 0, 0, 0);
    m_progress->setSpacing(0);
    auto *filled = new QWidget(progress);
    filled->setStyleSheet(
        QStringLiteral("background: %1;").arg(theme.primaryColor.name(QColor::HexArgb)));
    m_progressEmpty = new QWidget(progress);
    m_progressEmpty->setStyleSheet(
        QStringLiteral("background: %1;").arg(theme.dividerColor.name(QColor::HexArgb)));
    m_progress->addWidget(filled, 1);
    m_progress->addWidget(m_progressEmpty, 1);
    layout->addWidget(progress);

    m_viewport = new QWidget(this);
    m_viewport->installEventFilter(this);
    layout->addWidget(m_viewport, 1);
    m_strip = new QWidget(m_viewport);

    auto *input = new InputPhoneNotifier(m_notifier->phoneNumber());
    m_inputView = new InputPhoneView(
        input,
        [this](const QString &number) {
            // The number is stored first because nextPage() can lead straight to showPage(), which
            // reads it for the code page.
            m_notifier->setPhoneNumber(number);
            m_notifier->nextPage();
        },
        m_strip);
    // Page 0 does not pass through showPage() at the start, since m_shownPage is already 0, so the
    // view is told here that it is shown.
    m_inputView->onShown();

    m_slide = new QPropertyAnimation(m_strip, "pos", this);
    m_slide->setDuration(200);
    m_slide->setEasingCurve(QEasingCurve::Linear);
    connect(m_slide, &QPropertyAnimation::finished, this, [this] {
        // Leaving the code page disposes its holder, so its timer stops.
        if (m_shownPage == 0 && m_codeView)
            m_codeView->deleteLater();
    });

    // Leaves without running the completion, which is handed only to the code page.
    connect(m_exit, &QPushButton::clicked, this, [this] { m_deps.navigator.pop(); });
    connect(m_notifier, &VerifyPhoneNotifier::changed, this, &VerifyPhoneScreen::refresh);
    refresh();
}

VerifyPhoneScreen::~VerifyPhoneScreen()
{
    // Children die after this body; none of their signals may reach this page then.
    m_slide->disconnect(this);
    m_notifier->disconnect(this);
    m_notifier->dispose();
}

VerifyPhoneCodeView *VerifyPhoneScreen::codeView() const
{
    // Turns null by itself once the view is deleted; on the way back that happens after the
    // animation has finished and the deferred delete has run.
    return m_codeView;
}

bool VerifyPhoneScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport already has its new size when this event arrives, and the event is passed on,
    // not swallowed.
    if (watched == m_viewport && event->type() == QEvent::Resize)
        layoutPages();
    return QWidget::eventFilter(watched, event);
}

void VerifyPhoneScreen::layoutPages()
{
    // With a viewport of 360 by 600 the strip is 720 wide and the code page sits at x 360; the
    // strip rests at 0 for page 0 and at -360 for page 1.
    const QSize page = m_viewport->size();
    m_strip->resize(page.width() * VerifyPhoneNotifier::kPageCount, page.height());
    m_inputView->setGeometry(0, 0, page.width(), page.height());
    if (m_codeView)
        m_codeView->setGeometry(page.width(), 0, page.width(), page.height());
    // While the animation runs it sets the position itself, so the strip is not moved here.
    if (m_slide->state() != QAbstractAnimation::Running)
        m_strip->move(-m_shownPage * page.width(), 0);
}

void VerifyPhoneScreen::refresh()
{
    const int page = m_notifier->currentPage();
    m_title->setText(QStringLiteral("%1 / %2").arg(page + 1).arg(VerifyPhoneNotifier::kPageCount));
    m_back->setVisible(page > 0);
    // Page 0 gives the two parts 1 to 1, so half is filled; page 1 gives 2 to 0 and the empty part
    // is hidden.
    m_progress->setStretch(0, page + 1);
    m_progress->setStretch(1, VerifyPhoneNotifier::kPageCount - page - 1);
    m_progressEmpty->setVisible(page + 1 < VerifyPhoneNotifier::kPageCount);
    // A change signal for the page already shown stops here; otherwise it would build another code
    // page, whose holder sends another SMS.
    if (page != m_shownPage)
        showPage(page);
}

void VerifyPhoneScreen::showPage(int page)
{
    m_shownPage = page;
    if (page == 1) {
        // stop() does not emit finished, so going back and forward again within the 200 ms can
        // leave the earlier code page in place. It is dropped here, before the pointer moves to
        // the new one.
        if (m_codeView)
            m_codeView->deleteLater();
        // Has no parent yet; the view adopts it in its constructor.
        auto *holder = new VerifyPhoneCodeNotifier(
            VerifyPhoneCodeNotifier::Deps{m_deps.phone, m_deps.updateUserBackend, m_deps.navigator,
                                          m_deps.navigation},
            m_notifier->phoneNumber());
        m_codeView = new VerifyPhoneCodeView(holder, m_notifier->completion(), m_strip);
        // A child added to a parent that is already visible stays hidden until it is shown.
        m_codeView->show();
    } else {
        m_inputView->onShown();
    }
    layoutPages();
    m_slide->stop();
    m_slide->setStartValue(m_strip->pos());
    m_slide->setEndValue(QPoint(-page * m_viewport->width(), 0));
    m_slide->start();
}

} // namespace tovra::ekyc
