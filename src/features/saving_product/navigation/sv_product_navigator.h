#pragma once

#include "core/bases/core_navigator.h"
#include "features/saving_product/domain/saving_fixed_profile.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::saving_product {

struct SavingProfileV2;

/// The argument of the savings introduction.
struct NewSvProductParam
{
    /// 0: fixed-term tab, 1: flexible tab.
    int initialTab = 0;
    bool hideButton = false;
    bool isFlexiActive = false;
    std::function<void()> onContinue;
};

class SavingMoneyPages;

/// The money feature's pages the savings lead to; set once by the wiring.
void configureSvProductMoney(std::shared_ptr<SavingMoneyPages> pages);

/// Every move between the savings pages.
class SvProductNavigator : public CoreNavigator<std::monostate>
{
public:
    virtual void toFlexi() = 0;
    virtual void toFixedList(std::shared_ptr<SavingProfileV2> profile) = 0;
    virtual void toEst(qint64 availableCash) = 0;
    virtual void toRegister(SavingFixedRegisterParam param) = 0;
    virtual void toNewSvProduct(std::optional<NewSvProductParam> param) = 0;
    /// The money feature's deposit confirmation for the amount.
    virtual void toDepositPreOrder(qint64 amount) = 0;
    /// The money feature's withdraw amount screen in its savings mode.
    virtual void toWithdrawFromSaving(std::shared_ptr<SavingFixedProfile> contract) = 0;
    virtual void toRule() = 0;
    virtual void toHistory() = 0;
    virtual void toHome() = 0;
    /// "Tiếp tục" returns to the savings home, any other close to the first route.
    [[nodiscard]] virtual QCoro::Task<> showActiveSuccessDialog() = 0;
    [[nodiscard]] virtual NavigationServiceType &navigation() const = 0;
};

class SvProductNavigatorImpl final : public SvProductNavigator
{
public:
    /// The savings home.
    void start(std::optional<std::monostate> argument = {}) override;
    void toFlexi() override;
    void toFixedList(std::shared_ptr<SavingProfileV2> profile) override;
    void toEst(qint64 availableCash) override;
    void toRegister(SavingFixedRegisterParam param) override;
    void toNewSvProduct(std::optional<NewSvProductParam> param) override;
    void toDepositPreOrder(qint64 amount) override;
    void toWithdrawFromSaving(std::shared_ptr<SavingFixedProfile> contract) override;
    void toRule() override;
    void toHistory() override;
    void toHome() override;
    [[nodiscard]] QCoro::Task<> showActiveSuccessDialog() override;
    [[nodiscard]] NavigationServiceType &navigation() const override;
};

} // namespace tovra::saving_product
