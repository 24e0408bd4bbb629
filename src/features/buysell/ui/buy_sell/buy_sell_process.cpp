/*
 * Runs one order from submission to its outcome and shows each stage as a picture, two texts and
 * up to two buttons. The constructor listens to the shared bloc and then adds the order; onState
 * hands what comes back to onSubmitted (the backend's answer) or onNotification (the later
 * result). Those two, onTimeout and resend replace m_view and the flags m_waiting, m_hasResult and
 * m_notified, and then call render, which draws from that state alone. A timer covers the gap
 * between acceptance and result. A notification outranks the answer: once one has come,
 * onSubmitted ignores whatever follows.
 */
#include "features/buysell/ui/buy_sell/buy_sell_process.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/buysell/domain/buy_sell_tracking.h"
#include "features/buysell/ui/buy_sell/buy_sell_bloc.h"
#include "features/buysell/ui/buy_sell/order_waiting_indicator.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QMovie>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tovra::buysell {

namespace {

// Posted after a lost answer and after a result whose view has changesPortfolio set.
const QString kDidChangePortfolios = QStringLiteral("didChangePortfolios");
// One side in pixels for the waiting indicator, the stack and the scaled animation, so switching
// between them does not move the texts below.
constexpr int kIndicatorSide = 160;

} // namespace

BuySellProcess::BuySellProcess(BuySellProcessArguments arguments, Hooks hooks, QWidget *parent)
    : QWidget(parent)
    , m_arguments(std::move(arguments))
    , m_hooks(std::move(hooks))
    , m_view(orderResultWaiting(false))
    , m_indicator(new QStackedWidget(this))
    , m_waitingIndicator(new OrderWaitingIndicator(kIndicatorSide, m_indicator))
    , m_picture(new QLabel(m_indicator))
    , m_title(new QLabel(this))
    , m_description(new QLabel(this))
{
    setAutoFillBackground(true);
    const int padding = int(SizeConfig::horizontalPadding());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding * 2);
    // The stretches of 2 here and 3 below the texts share the spare height, so the block sits a
    // little above the middle: of 500 spare pixels, 200 go above it and 300 below.
    layout->addStretch(2);
    m_indicator->addWidget(m_waitingIndicator);
    m_indicator->addWidget(m_picture);
    m_indicator->setFixedSize(kIndicatorSide, kIndicatorSide);
    m_picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_indicator, 0, Qt::AlignHCenter);
    layout->addSpacing(24);

    QFont titleFont = m_title->font();
    titleFont.setPixelSize(22);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setStyleSheet(
        QStringLiteral("color: %1;").arg(ThemeModel::current().primaryColor.name(QColor::HexArgb)));
    layout->addWidget(m_title);
    layout->addSpacing(12);
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setWordWrap(true);
    layout->addWidget(m_description);
    layout->addStretch(3);

    // Both buttons must exist before the listening starts, because each path out of onState that
    // draws ends in renderButtons, which touches them without a null check.
    RoundedTovraButton::Args primary;
    m_primary = new RoundedTovraButton(primary, this);
    layout->addWidget(m_primary);
    layout->addSpacing(12);
    RoundedTovraButton::Args secondary;
    secondary.fillColor = ThemeModel::current().scaffoldBackgroundColor;
    secondary.textColor = ThemeModel::current().primaryColor;
    m_secondary = new RoundedTovraButton(secondary, this);
    layout->addWidget(m_secondary);

    // Only what the holder emits from now on: a result of an earlier attempt is not ours.
    if (m_arguments.bloc) {
        m_states = m_arguments.bloc->stateChanges().listen(
            [this](const BuySellState &state) { onState(state); });
        // Added only after listen, so that an answer emitted at once is still heard.
        m_arguments.bloc->add(SubmitOrder{m_arguments.order, m_arguments.requestId});
    }
    render();
}

BuySellProcess::~BuySellProcess()
{
    // The subscription and the timer go first, since both callbacks use this object: nothing that
    // resetOrder emits may reach a screen that is being destroyed. The bloc is held by a QPointer,
    // so it reads as null if it was deleted earlier.
    m_states.cancel();
    m_timeout.cancel();
    if (m_arguments.bloc)
        m_arguments.bloc->resetOrder();
}

bool BuySellProcess::showsResult() const
{
    // Reads the page of the stack and not the flags, so it is also false for the lost-answer view,
    // which keeps the waiting indicator in front, at rest.
    return m_indicator->currentWidget() == m_picture;
}

bool BuySellProcess::isSell() const
{
    return m_arguments.order.orderBuySell == OrderBuySell::Sell;
}

bool BuySellProcess::isContest() const
{
    return m_arguments.order.eventType == OrderEventType::MX;
}

void BuySellProcess::track(const QString &event, QHash<QString, QString> params) const
{
    if (m_hooks.track)
        m_hooks.track(event, std::move(params));
}

// Other alternatives of the state are ignored. Both handled ones can come in either order, which
// is why onSubmitted checks m_notified.
void BuySellProcess::onState(const BuySellState &state)
{
    if (const auto *submitted = std::get_if<SubmitOrderResult>(&state.value)) {
        onSubmitted(submitted->result);
    } else if (const auto *income = std::get_if<NewNotification>(&state.value)) {
        onNotification(income->message.status(), income->message.description());
    }
}

void BuySellProcess::onSubmitted(const OrderResult &result)
{
    if (m_notified)
        return; // the order's own result came first
    m_hasResult = true;
    // Tested before isSuccess because the outcome is unknown: neither the refusal nor the
    // acceptance steps may run, so no status is tracked and no timer starts. The subscription
    // stays, so a notification that still arrives replaces this view.
    if (result.mayHaveGoneThrough) {
        m_view = orderResultOfLostAnswer();
        m_waiting = false;
        // What the server holds decides what the person sees next.
        NotificationCenter::post(kDidChangePortfolios);
        render();
        return;
    }
    // Without a reconfirm hook this refusal falls through to the ordinary rejection view below.
    // With one, the view is left as it is because the screen is about to close. The queued call
    // has this object as its context, so Qt drops it if the screen is deleted first.
    if (!result.isSuccess && isRefusedConfirmation(result.message) && m_hooks.reconfirm) {
        // After the holder's emission: closing deletes this screen.
        QMetaObject::invokeMethod(
            this, [this] { m_hooks.reconfirm(); }, Qt::QueuedConnection);
        return;
    }
    const QString &orderId = result.orderId;
    if (!result.isSuccess) {
        m_view = orderResultOfRejection(result.message);
        m_waiting = false;
        trackStatus(m_view.status);
        render();
        return;
    }
    // The wait is counted from the acceptance, not from the moment of sending. onNotification
    // cancels it; if it runs out, onTimeout shows the neutral view.
    m_timeout = clock().singleShot(kResultWait, [this] { onTimeout(); });
    if (m_arguments.isSmartOtp)
        track(QStringLiteral("totp_order_success"));
    // m_waiting stays true, so the indicator keeps running and only the title changes, from
    // submitting to received.
    m_view = orderResultWaiting(true);
    // Reported once: the copied post counts this order.
    if (const auto post = std::exchange(m_arguments.copiedPost, std::nullopt);
        post && post->reportCopy)
        post->reportCopy(orderId);
    if (m_arguments.trackingParams) {
        // A copy gets the order id, so the parameters kept in m_arguments stay as they were passed
        // in.
        auto params = *m_arguments.trackingParams;
        params.insert(QStringLiteral("order_id"), orderId);
        track(QStringLiteral("mox_copy_trade_in_cm_profile_tab"), params);
    }
    render();
}

void BuySellProcess::onNotification(const QString &status,
                                    const std::optional<QString> &description)
{
    // Set before anything else here, so that an answer to the submission arriving from now on is
    // dropped by onSubmitted.
    m_notified = true;
    if (m_arguments.bloc)
        m_arguments.bloc->resetOrder();
    m_timeout.cancel();
    trackStatus(status);
    // The view is worked out first because its flags decide which of the after-effects below run.
    // The hooks are optional, and one that is not set is skipped.
    m_view = orderResultOfStatus(m_arguments.order, status, description, m_arguments.exchange,
                                 m_arguments.holdingAvgCost);
    // A failed order's result stays in front with its "Try again": no feedback page over it.
    if (m_view.image != OrderResultImage::Failure)
        scheduleFeedback();
    if (m_view.marksFirstTrade && m_hooks.markBoughtStock)
        m_hooks.markBoughtStock();
    if (m_view.asksReview && m_hooks.requestReview)
        m_hooks.requestReview();
    if (m_view.changesPortfolio)
        NotificationCenter::post(kDidChangePortfolios);
    render();
}

void BuySellProcess::resend()
{
    if (!m_arguments.bloc)
        return;
    // Reached only from the lost-answer view, whose buttons a notification would have replaced, so
    // m_notified is still false here. Clearing the answer and waiting again puts the screen back
    // to its first state before the order is added again.
    m_hasResult = false;
    m_waiting = true;
    m_view = orderResultWaiting(false);
    render();
    m_arguments.bloc->add(SubmitOrder{m_arguments.order, m_arguments.requestId});
}

void BuySellProcess::onTimeout()
{
    // This ends the waiting but not the listening: a result that comes after the 12 seconds still
    // goes through onNotification and replaces this view.
    m_waiting = false;
    m_view = orderResultOfTimeout();
    scheduleFeedback();
    render();
}

void BuySellProcess::scheduleFeedback()
{
    if (!m_hooks.feedbackRequest)
        return;
    // The prompt outlives this screen: the handle lives in the timer's own callback.
    auto handle = std::make_shared<TimerHandle>();
    *handle = clock().singleShot(kFeedbackDelay,
                                 [handle, request = m_hooks.feedbackRequest] { request(); });
}

void BuySellProcess::trackStatus(const QString &status)
{
    // No value means the order type is not counted, so nothing is sent; false is counted as a
    // failure.
    const auto success = orderStatusAnalyticsSuccess(m_arguments.order, status);
    if (!success)
        return;
    if (isSell()) {
        BuySellTracking::trackSellStatusView(status);
        *success ? BuySellTracking::trackSellSuccess() : BuySellTracking::trackSellFailed();
    } else {
        BuySellTracking::trackBuyStatusView(status);
        *success ? BuySellTracking::trackBuySuccess() : BuySellTracking::trackBuyFailed();
    }
}

void BuySellProcess::render()
{
    // A notification ends the waiting even when the submission has not been answered yet.
    const bool waiting = !m_notified && m_waiting;
    m_waitingIndicator->setRunning(waiting);
    // For an Unknown image the same indicator is shown, but setRunning(false) above has stopped
    // it.
    if (waiting || m_view.image == OrderResultImage::Unknown) {
        m_indicator->setCurrentWidget(m_waitingIndicator);
    } else {
        const QString file = m_view.image == OrderResultImage::Success
                                 ? QStringLiteral("/icons/stock/ic_order_success.gif")
                                 : QStringLiteral("/icons/stock/ic_order_failed.gif");
        // The file name is kept on the label, so drawing the same outcome again does not restart
        // the animation.
        if (m_picture->property("file").toString() != file) {
            auto *movie = new QMovie(assetsDir() + file, {}, m_picture);
            movie->setScaledSize(QSize(kIndicatorSide, kIndicatorSide));
            // The label still points at the old movie until setMovie below, so its deletion is
            // left to the event loop.
            if (QMovie *old = m_picture->movie())
                old->deleteLater();
            m_picture->setMovie(movie);
            m_picture->setProperty("file", file);
            movie->start();
        }
        m_indicator->setCurrentWidget(m_picture);
    }
    m_title->setText(m_view.title);
    m_description->setText(m_view.description);
    m_description->setVisible(!waiting);
    renderButtons();
}

void BuySellProcess::renderButtons()
{
    const bool waiting = !m_notified && m_waiting;
    const auto buttons = waiting || !m_hasResult ? OrderResultButtons::None : m_view.buttons;
    // Both are hidden first because the previous view may have used more buttons than this one: a
    // failure shows two, a contest success only one.
    m_primary->setVisible(false);
    m_secondary->setVisible(false);
    const bool sell = isSell();
    // Starts from the button's current arguments, so the colours given in the constructor survive
    // and only the title and the tap change.
    const auto show = [](RoundedTovraButton *button, QString title, std::function<void()> tap) {
        auto args = button->args();
        args.title = std::move(title);
        args.onPressed = std::move(tap);
        button->setArgs(std::move(args));
        button->setVisible(true);
    };
    // A hook may be empty; the tap is then tracked but leads nowhere.
    const auto call = [](const std::function<void()> &f) {
        if (f)
            f();
    };
    if (buttons == OrderResultButtons::Failure || buttons == OrderResultButtons::Resend) {
        // Both kinds look the same and differ only in this tap: Resend sends the order again from
        // this screen, while Failure leaves through the tryAgain hook.
        const bool same = buttons == OrderResultButtons::Resend;
        show(m_primary, i18n(QStringLiteral("Try again")), [this, sell, call, same] {
            sell ? BuySellTracking::trackSellFailedTryAgainClick()
                 : BuySellTracking::trackBuyFailedTryAgainClick();
            if (same)
                resend();
            else
                call(m_hooks.tryAgain);
        });
        show(m_secondary, i18n(QStringLiteral("Try later")), [this, sell, call] {
            sell ? BuySellTracking::trackSellFailedMarketClick()
                 : BuySellTracking::trackBuyFailedMarketClick();
            call(m_hooks.afterEkycTrade ? m_hooks.toHome : m_hooks.toMarket);
        });
        return;
    }
    // Only None gets past the failure branch without being Success, and it leaves both buttons
    // hidden.
    if (buttons != OrderResultButtons::Success)
        return;
    // A contest order after the identity verification still needs its way home.
    if (!isContest() || m_hooks.afterEkycTrade) {
        const QString title = m_hooks.afterEkycTrade ? i18n(QStringLiteral("buysell_home"))
                                                     : i18n(QStringLiteral("View portfolio"));
        show(m_primary, title, [this, sell, call] {
            sell ? BuySellTracking::trackSellSuccessPortfolioClick()
                 : BuySellTracking::trackBuySuccessPortfolioClick();
            call(m_hooks.afterEkycTrade ? m_hooks.toHome : m_hooks.toPortfolio);
        });
    }
    if (m_hooks.afterEkycTrade)
        return;
    // A success ends in one of three sets. An ordinary order has the portfolio on the primary
    // button and the market on the secondary. A contest order skipped the block above, so its own
    // portfolio takes the free primary button. After the identity verification there is only the
    // way home, and the code has already returned.
    RoundedTovraButton *market = isContest() ? m_primary : m_secondary;
    const QString title =
        i18n(isContest() ? QStringLiteral("mox_view_portfolio") : QStringLiteral("View market"));
    show(market, title, [this, sell, call] {
        sell ? BuySellTracking::trackSellSuccessMarketClick()
             : BuySellTracking::trackBuySuccessMarketClick();
        call(isContest() ? m_hooks.toContestPortfolio : m_hooks.toMarket);
    });
}

} // namespace tovra::buysell
