#pragma once

#include "sandbox_backend_api.h"

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

/// Registration, provider sign-in, the user information and the e-mail codes.
void addBackendRoutes(SandboxRouteTable &table);
/// Identity verification: the record, the review, the contract, the app configuration.
void addEkycRoutes(SandboxRouteTable &table);
/// Account deactivation and the deletion request (refused while an award waits to be received).
void addEkycAccountRoutes(SandboxRouteTable &table);

/// The identity record (`UserBackend`) of `account` as ekyc/v1/user/info answers it.
[[nodiscard]] nlohmann::ordered_json backendUserBackend(const SandboxAccount &account);

/// A confirmed identity verification completes once its review time has passed.
void ekycFinishReview(SandboxContext &context, SandboxAccount &account);
/// Whether `ekycFinishReview` would complete it now.
[[nodiscard]] bool ekycReviewDue(const SandboxContext &context, const SandboxAccount &account);
/// The two above as every signed-in backend request applies them.
[[nodiscard]] const SignedInAccountRule &ekycReviewRule();

} // namespace tovra::sandbox
