#pragma once

#include "core/bases/core_bloc.h"

namespace tovra::daily_challenge {

/// A state holder that emits its immutable states directly; an equal state is not emitted,
/// nothing is emitted once closed.
template<class State> class ChallengeStateHolder : public CoreBlocBase
{
public:
    explicit ChallengeStateHolder(State initial, QObject *parent = nullptr)
        : CoreBlocBase(parent), m_state(std::move(initial))
    {}

    [[nodiscard]] const State &state() const { return m_state; }

protected:
    void emitState(State state)
    {
        if (m_closed || state == m_state)
            return;
        m_state = std::move(state);
        Q_EMIT stateChanged();
    }

private:
    State m_state;
};

} // namespace tovra::daily_challenge
