#pragma once

#include "core/bases/core_change_notifier.h"

namespace tovra {

/// The older generation of observable state holders; disposes like `CoreChangeNotifier`.
/// Holders that navigate take the navigation service through their constructor.
class BaseViewModel : public CoreChangeNotifier
{
    Q_OBJECT

public:
    using CoreChangeNotifier::CoreChangeNotifier;
};

} // namespace tovra
