#pragma once

namespace tovra {
class RouteTable;
}

namespace tovra::ekyc {

/// Installs the page factories of "/ekyc/verify_phone", "/ekyc/usage_agreement" and
/// "/ekyc/congratulation_finish".
void registerEkycStepPages(RouteTable &table);

} // namespace tovra::ekyc
