/*
 * Holds the typed code and runs its check from the press to the message shown. verifyPromotionCode
 * allows one request at a time and remembers the attempt, so a retry after an unconfirmed answer
 * repeats the same request id. The screen follows along through notifyListeners and
 * sendingChanged.
 */
#include "features/promotion/promotion_code/ui/promotion_change_notifier.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/promotion/navigation/promotion_navigator.h"
#include "features/promotion/promotion_code/domain/verify_promotion_use_case.h"
#include "platform/api/may_have_gone_through.h"
#include "platform/api/request_id.h"

#include <QPointer>

namespace tovra::promotion {

PromotionChangeNotifier::PromotionChangeNotifier(VerifyPromotionUseCase &verifyPromotion,
                                                 PromotionNavigator &navigator,
                                                 PromotionScreenHooks hooks, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_verifyPromotion(verifyPromotion)
    , m_navigator(navigator)
    , m_hooks(std::move(hooks))
{}

void PromotionChangeNotifier::setPromotionCode(const QString &text)
{
    m_promotionCode = text.toUpper();
    // "A" is too short, "AB" is enough.
    m_isCodeValid = text.size() > 1;
    notifyListeners();
}

void PromotionChangeNotifier::setSending(bool sending)
{
    m_sending = sending;
    Q_EMIT sendingChanged();
}

QCoro::Task<> PromotionChangeNotifier::verifyPromotionCode()
{
    if (m_sending)
        co_return;
    // The notifier may be destroyed during the wait. After it, the coroutine uses these local
    // copies and touches the object only through `self`.
    const QPointer<PromotionChangeNotifier> self(this);
    VerifyPromotionUseCase &verifyPromotion = m_verifyPromotion;
    PromotionNavigator &navigator = m_navigator;
    const PromotionScreenHooks hooks = m_hooks;
    const QString code = m_promotionCode;
    // An unchanged code keeps its id: "ABC" retried goes out under the same one, while "ABD" gets
    // a new one.
    if (!m_attempt || m_attempt->code != code)
        m_attempt = Attempt{.code = code, .requestId = newRequestId()};
    const QString requestId = m_attempt->requestId;
    setSending(true);
    if (hooks.loading)
        hooks.loading(true);
    std::optional<Promotion> accepted;
    std::exception_ptr failure;
    try {
        auto verifying = verifyPromotion.call(code, requestId);
        const BaseResponse<Promotion> answer = co_await std::move(verifying);
        if (answer.data() && answer.data()->errorMessage.isEmpty())
            accepted = answer.data();
    } catch (...) {
        // Kept rather than handled here, so the clean-up below runs for success and failure alike.
        failure = std::current_exception();
    }
    if (hooks.loading)
        hooks.loading(false);
    const bool unconfirmed = mayHaveGoneThrough(failure);
    if (self) {
        // A definite outcome ends the attempt, and the next press gets a new id.
        if (!unconfirmed)
            self->m_attempt.reset();
        self->setSending(false);
    }
    if (failure)
        TrackingService::shared().recordError(failure);
    if (unconfirmed) {
        // The code may have been applied, so the awards could already have changed.
        if (hooks.reloadAwards)
            hooks.reloadAwards();
        navigator.showUnconfirmed([self] {
            if (self)
                launch(self, self->verifyPromotionCode());
        });
        co_return;
    }
    if (!accepted) {
        navigator.showError(i18n(QStringLiteral("promotion_apply_common")));
        co_return;
    }
    navigator.showCongrats(*accepted);
    if (hooks.requestReview)
        hooks.requestReview();
}

} // namespace tovra::promotion
