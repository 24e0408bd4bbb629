#include "app/wiring/feature_wirings.h"
#include "app/wiring/wiring_context.h"
#include "features/saving_product/sv_product_injector.h"

namespace tovra::wiring {

void wireSavings(RouteTable &, AppChangeNotifier &)
{
    saving_product::configureSvProductDocuments(&documents);
}

} // namespace tovra::wiring
