#pragma once

#include <functional>

namespace tovra {
class Container;
namespace firestore {
class DocumentClient;
}
} // namespace tovra

namespace tovra::ekyc {

/// Where the identity area reads and writes its documents; start-up installs the platform's
/// document client before the identity registry is used.
void setEkycDocumentClient(std::function<firestore::DocumentClient &()> provider);

/// Registers the questionnaire, simulator, card game and campaign classes in the identity
/// registry (the document data source, question repository, answer use cases, campaign
/// repository and its use cases, the navigators). Entries already registered are kept.
void registerEkycQuestionServices(Container &container);

} // namespace tovra::ekyc
