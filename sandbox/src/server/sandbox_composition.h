#pragma once

namespace tovra::sandbox {

/// Gives the lower layers the areas' rules they ask for: the document store its path rules, the
/// books what the areas keep against the ledger, the signed-in routes the account rules. Once per
/// process, however often it is called; every server calls it as it is made.
void composeSandboxAreas();

} // namespace tovra::sandbox
