#pragma once

#include "core/bases/core_change_notifier.h"

#include <QCoroTask>

#include <functional>

namespace tovra::promotion {

class PromotionNavigator;
class VerifyPromotionUseCase;

/// What the promotion screen takes from the application besides its use case and navigator.
struct PromotionScreenHooks
{
    std::function<void(bool showing)> loading;
    /// Asks for a store review, not awaited.
    std::function<void()> requestReview;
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

    /// Only an accepted code congratulates; every failure shows the one refusal text.
    [[nodiscard]] QCoro::Task<> verifyPromotionCode();

private:
    VerifyPromotionUseCase &m_verifyPromotion;
    PromotionNavigator &m_navigator;
    PromotionScreenHooks m_hooks;
    bool m_isCodeValid = false;
    QString m_promotionCode;
};

} // namespace tovra::promotion
