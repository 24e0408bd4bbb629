/*
 * Connects the lower layers with the areas above them by registering document rules, books sources
 * and an account rule, in a fixed order.
 */
#include "sandbox_composition.h"

#include "sandbox_backend_api.h"
#include "sandbox_books.h"
#include "sandbox_community_access.h"
#include "sandbox_document_store.h"
#include "sandbox_ekyc.h"
#include "sandbox_money.h"
#include "sandbox_notification_rules.h"
#include "sandbox_orders.h"
#include "sandbox_savings_store.h"

#include <mutex>

namespace tovra::sandbox {

void composeSandboxAreas()
{
    static std::once_flag composed;
    // Servers made at the same time on other threads wait here until the first has finished
    // registering.
    std::call_once(composed, [] {
        // The notifications' paths are asked first, then a room's posts.
        addDocumentRule(notificationDocumentRule());
        addDocumentRule(cmDocumentRule());
        addBooksSource(ordersBooksSource());
        addBooksSource(moneyBooksSource());
        addBooksSource(savingsBooksSource());
        addSignedInAccountRule(ekycReviewRule());
    });
}

} // namespace tovra::sandbox
