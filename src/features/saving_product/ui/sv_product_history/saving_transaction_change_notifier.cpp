/*
 * Loads the flexible and the fixed transactions page by page, each with its own list, page number,
 * flags and refresh controller. Both first pages are requested on construction. After that a
 * refresh starts again at page 1 and replaces the list, while loading more asks for the next page
 * and appends it. Results arrive through runFuture callbacks, which update the fields first and
 * then notify the listeners.
 */
#include "features/saving_product/ui/sv_product_history/saving_transaction_change_notifier.h"

#include "features/saving_product/domain/sv_product_use_cases.h"
#include "widgets/lists/refresh_controller.h"

namespace tovra::saving_product {

SavingTransactionChangeNotifier::SavingTransactionChangeNotifier(
    std::unique_ptr<SavingGetFixedTransactionsUseCase> fixed,
    std::unique_ptr<SvGetTransactionUseCase> flexi)
    : flexiRefreshController(new RefreshController(this))
    , fixedRefreshController(new RefreshController(this))
    , m_fixed(std::move(fixed))
    , m_flexi(std::move(flexi))
{
    // Runs in the body because it calls both use cases, which must already be moved into their
    // members.
    getData();
}

// Defined here because the unique_ptr members need the complete use case types, which the header
// only forward declares.
SavingTransactionChangeNotifier::~SavingTransactionChangeNotifier() = default;

// The two requests are independent and may finish in either order. Each clears just its own
// loading flag, and does so before notifying, so a listener sees the rows and the flag change
// together.
void SavingTransactionChangeNotifier::getData()
{
    runFuture<QList<SvProductTransaction>>(m_flexi->call(flexiPageNumber),
                                           [this](QList<SvProductTransaction> page) {
                                               flexiTransactions = std::move(page);
                                               isLoadingFlexi = false;
                                               notifyListeners();
                                           });
    runFuture<QList<SavingFixedTransaction>>(m_fixed->call(fixedPageNumber),
                                             [this](QList<SavingFixedTransaction> page) {
                                                 fixedTransactions = std::move(page);
                                                 isLoadingFixed = false;
                                                 notifyListeners();
                                             });
}

// The old rows stay until the new page arrives, so a failed refresh keeps them and only ends the
// indicator. The loading flag is not set again, so the placeholders do not return.
void SavingTransactionChangeNotifier::refreshFlexiTransaction()
{
    flexiPageNumber = 1;
    canLoadMoreFlexi = true;
    runFuture<QList<SvProductTransaction>>(
        m_flexi->call(1),
        [this](QList<SvProductTransaction> page) {
            flexiTransactions = std::move(page);
            notifyListeners();
            flexiRefreshController->refreshCompleted(true);
        },
        [this](std::exception_ptr) { flexiRefreshController->refreshCompleted(); });
}

void SavingTransactionChangeNotifier::getMoreFlexiTransaction()
{
    flexiPageNumber += 1;
    runFuture<QList<SvProductTransaction>>(
        m_flexi->call(flexiPageNumber),
        [this](QList<SvProductTransaction> page) {
            // An empty page marks the end. If page 2 has rows and page 3 has none, the flag turns
            // false only after page 3.
            canLoadMoreFlexi = !page.isEmpty();
            flexiTransactions.append(page);
            notifyListeners();
            flexiRefreshController->loadComplete();
        },
        [this](std::exception_ptr) { flexiRefreshController->loadComplete(); });
}

void SavingTransactionChangeNotifier::refreshFixedTransaction()
{
    fixedPageNumber = 1;
    canLoadMoreFixed = true;
    runFuture<QList<SavingFixedTransaction>>(
        m_fixed->call(1),
        [this](QList<SavingFixedTransaction> page) {
            fixedTransactions = std::move(page);
            notifyListeners();
            fixedRefreshController->refreshCompleted(true);
        },
        [this](std::exception_ptr) { fixedRefreshController->refreshCompleted(); });
}

// Works on the fixed plan's fields alone. On failure the rows already loaded stay, and the
// controller is still told that loading has ended.
void SavingTransactionChangeNotifier::getMoreFixedTransaction()
{
    fixedPageNumber += 1;
    runFuture<QList<SavingFixedTransaction>>(
        m_fixed->call(fixedPageNumber),
        [this](QList<SavingFixedTransaction> page) {
            canLoadMoreFixed = !page.isEmpty();
            fixedTransactions.append(page);
            notifyListeners();
            fixedRefreshController->loadComplete();
        },
        [this](std::exception_ptr) { fixedRefreshController->loadComplete(); });
}

} // namespace tovra::saving_product
