#pragma once

#include "core/bases/core_injector.h"

#include <functional>

namespace tovra {
class Container;
namespace firestore {
class DocumentClient;
}
} // namespace tovra

namespace tovra::magazine {

/// The own container of this feature.
[[nodiscard]] Container &magazineInjector();

/// The document database the magazine reads; set by the application before the first request.
void setMagazineDocumentClient(std::function<firestore::DocumentClient &()> provider);

/// The data source, the blog service, the navigators, the repositories and the blog's two
/// app-wide blocs. The registrations survive logout: nothing here is kept per user.
class MagazineInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return magazineInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::magazine
