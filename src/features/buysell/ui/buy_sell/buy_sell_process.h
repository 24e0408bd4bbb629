#pragma once

#include "features/buysell/ui/buy_sell/buy_sell_process_arguments.h"
#include "features/buysell/ui/buy_sell/order_result_view.h"

#include "core/clock.h"
#include "core/rx/subscription.h"

#include <QWidget>

#include <functional>

class QLabel;
class QStackedWidget;

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::buysell {

class OrderWaitingIndicator;
struct BuySellState;
struct OrderResult;

/// The screen of "/buy_sell_confirm": submits the order through the shared state holder and
/// turns the answer, then the result document, into a picture, texts and buttons. It has no
/// way back but its buttons.
class BuySellProcess final : public QWidget
{
    Q_OBJECT

public:
    /// Where its buttons lead and the after-effects of a result, from the composition root.
    struct Hooks
    {
        /// Continuing from the identity verification's congratulation: home is the way out.
        bool afterEkycTrade = false;
        std::function<void()> toHome;
        std::function<void()> toPortfolio;
        std::function<void()> toMarket;
        std::function<void()> toContestPortfolio;
        /// Closes this screen with `kPopResultTryAgain`.
        std::function<void()> tryAgain;
        /// Closes this screen with `kPopResultReconfirm`.
        std::function<void()> reconfirm;
        std::function<void()> requestReview;
        std::function<void()> feedbackRequest;
        /// Records the first trade on the backend and the user's first-time step.
        std::function<void()> markBoughtStock;
        std::function<void(QString event, QHash<QString, QString> params)> track;
    };

    static constexpr std::chrono::seconds kResultWait{12};
    static constexpr std::chrono::seconds kFeedbackDelay{2};

    BuySellProcess(BuySellProcessArguments arguments, Hooks hooks, QWidget *parent = nullptr);
    ~BuySellProcess() override;

    [[nodiscard]] const OrderResultView &view() const { return m_view; }
    /// Whether the result picture (not the waiting indicator) is shown.
    [[nodiscard]] bool showsResult() const;
    [[nodiscard]] RoundedTovraButton *primaryButton() const { return m_primary; }
    [[nodiscard]] RoundedTovraButton *secondaryButton() const { return m_secondary; }

private:
    void onState(const BuySellState &state);
    void onSubmitted(const OrderResult &result);
    /// The same body under the same request id: the backend answers a placed order with it.
    void resend();
    void onNotification(const QString &status, const std::optional<QString> &description);
    void onTimeout();
    void trackStatus(const QString &status);
    void track(const QString &event, QHash<QString, QString> params = {}) const;
    void scheduleFeedback();
    void render();
    void renderButtons();
    [[nodiscard]] bool isSell() const;
    [[nodiscard]] bool isContest() const;

    BuySellProcessArguments m_arguments;
    Hooks m_hooks;
    OrderResultView m_view;
    bool m_hasResult = false;
    bool m_waiting = true;
    bool m_notified = false;
    TimerHandle m_timeout;
    rx::Subscription m_states;

    QStackedWidget *m_indicator = nullptr;
    OrderWaitingIndicator *m_waitingIndicator = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_description = nullptr;
    RoundedTovraButton *m_primary = nullptr;
    RoundedTovraButton *m_secondary = nullptr;
};

} // namespace tovra::buysell
