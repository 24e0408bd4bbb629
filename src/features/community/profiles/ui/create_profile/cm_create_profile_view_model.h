#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/registry/per_request.h"

namespace tovra::community {

class CmUserBloc;

/// The join sheet's agreement to the community standards; joining goes through the shared
/// `CmUserBloc`.
class CmCreateProfileViewModel final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    explicit CmCreateProfileViewModel(CmUserBloc &userBloc, QObject *parent = nullptr);

    [[nodiscard]] CmUserBloc &userBloc() const { return m_userBloc; }
    [[nodiscard]] bool conditionAgreed() const { return m_agreed; }
    void toggleConditionAgreed();
    void createProfile();

private:
    CmUserBloc &m_userBloc;
    bool m_agreed = false;
};

PerRequest registryKind(const CmCreateProfileViewModel *);

} // namespace tovra::community
