#pragma once

#include "core/rx/subject.h"

namespace tovra::mox {

/// The application-wide contest user.
class MoxUserData
{
public:
    [[nodiscard]] bool hasRegistered() const { return m_hasRegistered.value(); }
    /// Notifies only on a change.
    void setHasRegistered(bool value)
    {
        if (value != m_hasRegistered.value())
            m_hasRegistered.add(value);
    }
    [[nodiscard]] rx::Stream<bool> hasRegisteredValue() const { return m_hasRegistered.stream(); }

private:
    rx::BehaviorSubject<bool> m_hasRegistered{false};
};

/// The one contest user of the process.
[[nodiscard]] inline MoxUserData &moxUser()
{
    static MoxUserData user;
    return user;
}

} // namespace tovra::mox
