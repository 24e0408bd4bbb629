/*
 * Saves a contract's renew method by one of two routes. With a savings home open, the change goes
 * out as a notification that the home's bloc turns into its own event; otherwise the use case is
 * awaited here between showing and hiding the loading overlay. The contract object changes after a
 * successful call, so a failed one leaves the old method in place.
 */
#include "features/saving_product/ui/bloc/fixed/saving_settlement_saver.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/saving_product/domain/saving_neighbours.h"
#include "features/saving_product/domain/sv_product_use_cases.h"

namespace tovra::saving_product {

SavingSettlementSaver::SavingSettlementSaver(std::unique_ptr<SavingUpdateSettlementUseCase> useCase,
                                             Hooks hooks)
    : m_useCase(std::move(useCase)), m_hooks(std::move(hooks))
{}

SavingSettlementSaver::~SavingSettlementSaver() = default;

QCoro::Task<> SavingSettlementSaver::save(std::shared_ptr<SavingFixedProfile> contract,
                                          SvRenew renew)
{
    if (m_hooks.homeOpen()) {
        NotificationCenter::post(QStringLiteral("savingDidChangeSettlement"),
                                 QVariant::fromValue(SavingUpdateSettlement{contract->id, renew}));
        // The home's bloc sends the request and shows the result itself; going on would send the
        // change twice.
        co_return;
    }
    m_hooks.feedback->loading(true);
    try {
        auto sending = m_useCase->call(contract->id, enumText(renew));
        co_await std::move(sending);
    } catch (...) {
        m_hooks.feedback->loading(false);
        m_hooks.feedback->snackBar(i18n(QStringLiteral("sv_renew_update_failure")), true);
        co_return;
    }
    m_hooks.feedback->loading(false);
    contract->settlementType = renew;
    m_hooks.feedback->snackBar(i18n(QStringLiteral("sv_renew_update_success")), false);
}

} // namespace tovra::saving_product
