#pragma once

#include "core/bases/core_injector.h"

#include <functional>

namespace tovra {
class Container;
namespace firestore {
class DocumentClient;
}
} // namespace tovra

namespace tovra::saving_product {

/// The own container of this feature; never reset, so it outlives a logout.
[[nodiscard]] Container &svProductInjector();

/// The document database the savings documents are read from (set by the wiring).
void configureSvProductDocuments(std::function<firestore::DocumentClient &()> documents);

class SvProductInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return svProductInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::saving_product
