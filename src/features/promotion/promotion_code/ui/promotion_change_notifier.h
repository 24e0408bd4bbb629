#pragma once

#include "core/bases/core_change_notifier.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace tovra::promotion {

class PromotionNavigator;
class VerifyPromotionUseCase;

/// What the promotion screen takes from the application besides its use case and navigator.
struct PromotionScreenHooks
{
    std::function<void(bool showing)> loading;
    /// Asks for a store review, not awaited.
    std::function<void()> requestReview;
    /// Reads the user's awards again, not awaited.
    std::function<void()> reloadAwards;
};

/// State of the promotion-code screen.
class PromotionChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    PromotionChangeNotifier(VerifyPromotionUseCase &verifyPromotion, PromotionNavigator &navigator,
                            PromotionScreenHooks hooks, QObject *parent = nullptr);

    [[nodiscard]] bool isCodeValid() const { return m_isCodeValid; }
    [[nodiscard]] const QString &promotionCode() const { return m_promotionCode; }
    /// Kept in upper case; two characters or more make it valid.
    void setPromotionCode(const QString &text);

    /// From the confirm button until the code's answer is handled.
    [[nodiscard]] bool isSending() const { return m_sending; }

    /// Only an accepted code congratulates; every failure shows the one refusal text, but an
    /// answer that did not arrive whole, which reads the awards again and offers to send the
    /// same request (the same code keeps its request id).
    [[nodiscard]] QCoro::Task<> verifyPromotionCode();

Q_SIGNALS:
    void sendingChanged();

private:
    struct Attempt
    {
        QString code;
        QString requestId;
    };

    void setSending(bool sending);

    VerifyPromotionUseCase &m_verifyPromotion;
    PromotionNavigator &m_navigator;
    PromotionScreenHooks m_hooks;
    bool m_isCodeValid = false;
    QString m_promotionCode;
    std::optional<Attempt> m_attempt;
    bool m_sending = false;
};

} // namespace tovra::promotion
