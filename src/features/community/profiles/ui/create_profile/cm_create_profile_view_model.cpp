/*
 * Flips an in-memory flag, announcing each flip, and passes the join on as a bloc event.
 */
#include "features/community/profiles/ui/create_profile/cm_create_profile_view_model.h"

#include "features/community/feed/ui/bloc/cm_user_bloc.h"

namespace tovra::community {

CmCreateProfileViewModel::CmCreateProfileViewModel(CmUserBloc &userBloc, QObject *parent)
    : CoreChangeNotifier(parent), m_userBloc(userBloc)
{}

void CmCreateProfileViewModel::toggleConditionAgreed()
{
    m_agreed = !m_agreed;
    Q_EMIT changed();
}

// Returns without a result; the outcome shows in the bloc's state.
void CmCreateProfileViewModel::createProfile()
{
    m_userBloc.add(CmCreateProfileEvent{});
}

} // namespace tovra::community
