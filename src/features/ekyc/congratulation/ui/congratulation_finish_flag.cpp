/*
 * Keeps one process-wide boolean in a function-local static, which the reader, the setter and the
 * clearing function share; it is not stored anywhere.
 */
#include "features/ekyc/congratulation/ui/congratulation_finish_flag.h"

namespace tovra::ekyc {

namespace {

bool &congratulationFinishFlag()
{
    static bool flag = false;
    return flag;
}

} // namespace

bool isFromCongratulationFinish()
{
    return congratulationFinishFlag();
}

void setIsFromCongratulationFinish(bool value)
{
    congratulationFinishFlag() = value;
}

void clearIsFromCongratulationFinish()
{
    congratulationFinishFlag() = false;
}

} // namespace tovra::ekyc
