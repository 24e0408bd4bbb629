#pragma once

#include "core/registry/per_request.h"
#include "features/saving_product/domain/sv_product_profile.h"

#include <QCoroTask>

#include <functional>

namespace tovra::firestore {
class DocumentClient;
}

namespace tovra::saving_product {

/// The product's documents of the collection "savings", read once per call.
class SvProductFirebaseService
{
public:
    virtual ~SvProductFirebaseService() = default;
    /// Fails without the document or without "HH:mm" times.
    [[nodiscard]] virtual QCoro::Task<SvProductTimeChecking> checkingTime() = 0;
    [[nodiscard]] virtual QCoro::Task<SvProductAccount> getTotalAccount() = 0;
};

PerRequest registryKind(const SvProductFirebaseService *);

class SvProductFirebaseServiceImpl final : public SvProductFirebaseService
{
public:
    using Documents = std::function<firestore::DocumentClient &()>;
    explicit SvProductFirebaseServiceImpl(Documents documents);

    [[nodiscard]] QCoro::Task<SvProductTimeChecking> checkingTime() override;
    [[nodiscard]] QCoro::Task<SvProductAccount> getTotalAccount() override;

    /// The readers of the two documents' data, for a document already read.
    [[nodiscard]] static SvProductTimeChecking timeCheckingFrom(const nlohmann::ordered_json &data);
    [[nodiscard]] static SvProductAccount accountFrom(const nlohmann::ordered_json &data);

private:
    Documents m_documents;
};

} // namespace tovra::saving_product
