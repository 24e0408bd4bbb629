#pragma once

namespace tovra::ekyc {

/// Set by the finished screen's continue button; order entry and the order result read it.
/// False at start-up and again after `clearIsFromCongratulationFinish`.
[[nodiscard]] bool isFromCongratulationFinish();
void setIsFromCongratulationFinish(bool value);
/// Called from the logout path so that the next user starts without the limit.
void clearIsFromCongratulationFinish();

} // namespace tovra::ekyc
