#pragma once

#include <QString>

namespace tovra::screens {

/// Identifies one tour target; the keys below are the only ones.
struct CenterTargetKey
{
    QString name;
    bool operator==(const CenterTargetKey &) const = default;
};

/// Targets of the home tour.
struct CenterKey
{
    static const CenterTargetKey &market();
    static const CenterTargetKey &portfolio();
    static const CenterTargetKey &ekyc();
    static const CenterTargetKey &watchList();
};

/// Targets of the search tour.
struct SearchCenterKey
{
    static const CenterTargetKey &home();
    static const CenterTargetKey &portfolio();
};

} // namespace tovra::screens
