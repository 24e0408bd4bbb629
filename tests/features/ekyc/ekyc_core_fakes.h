#pragma once

#include "support/recording_navigation.h"

#include <QStringList>
#include <QWidget>

namespace tovra::ekyc::test {

using GateNavigation = ::tovra::test::RecordingNavigation;

} // namespace tovra::ekyc::test
