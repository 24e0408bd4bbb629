#pragma once

#include <QString>

#include <vector>

namespace tovra::sandbox {

class SandboxContext;
struct HttpRequest;
struct HttpResponse;

/// Checks that the books add up: every account's cash is what its log adds up to; what an
/// account holds back is what its resting orders and pending withdrawals hold; every deposit,
/// withdrawal and rights registration the sandbox made has its one ledger entry exactly when it
/// is done; the cash that went into savings is what the savings recorded, and every contract
/// holds what its movements left in it; money moved between a user's accounts left one and
/// reached the other. One readable line per fault; none when everything reconciles. The
/// sandbox runs it at start as its self-test.
[[nodiscard]] std::vector<QString> reconcileBooks(SandboxContext &context);

/// "/__sandbox/books": GET answers {"faults": [...]} of `reconcileBooks`.
[[nodiscard]] HttpResponse handleBooksControl(SandboxContext &context, const HttpRequest &request);

} // namespace tovra::sandbox
