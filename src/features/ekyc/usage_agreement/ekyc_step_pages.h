#pragma once

namespace tovra {
class RouteTable;
}

namespace tovra::ekyc {

/// Installs the page factories of "/ekyc/verify_phone", "/ekyc/usage_agreement",
/// "/ekyc/congratulation_finish" and those of the document and face capture.
void registerEkycStepPages(RouteTable &table);

} // namespace tovra::ekyc
