#pragma once

#include "core/bases/core_bloc.h"
#include "features/community/domain/cm_profile_records.h"

#include <QString>

#include <variant>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::community {

class CmProfileRepository;

struct CmCreateProfileEvent
{
    bool operator==(const CmCreateProfileEvent &) const = default;
};
struct CmUpdateUserProfileEvent
{
    CmUpdatableProfileData data;
    bool operator==(const CmUpdateUserProfileEvent &) const = default;
};
using CmUserEvent = std::variant<CmCreateProfileEvent, CmUpdateUserProfileEvent>;

enum class CmUserStateKind : quint8 { initial, loading, loadSuccess, updateSuccess, loadFailure };

/// `CmUserInitial`, `CmUserLoading`, `CmUserLoadSuccess`, `CmUserUpdateSuccess` (a kind of
/// load success) and `CmUserLoadFailure`.
struct CmUserState
{
    CmUserStateKind kind = CmUserStateKind::initial;
    std::optional<CmProfile> profile;
    /// The failure's text form.
    QString error;
    /// Profiles have no value equality; each success is a new state.
    quint64 serial = 0;

    [[nodiscard]] bool isLoadSuccess() const
    {
        return kind == CmUserStateKind::loadSuccess || kind == CmUserStateKind::updateSuccess;
    }
    bool operator==(const CmUserState &other) const
    {
        return kind == other.kind && error == other.error && serial == other.serial;
    }
};

/// Joining the community and editing the own profile; keeps the community user up to date.
/// One for the whole run: logout does not reset it.
class CmUserBloc final : public CoreBloc<CmUserEvent, CmUserState>
{
    Q_OBJECT

public:
    CmUserBloc(NavigationServiceType &navigation, CmProfileRepository &repository,
               QObject *parent = nullptr);

private:
    [[nodiscard]] QCoro::Task<> onCreate(CmCreateProfileEvent event, Emitter emit);
    [[nodiscard]] QCoro::Task<> onUpdate(CmUpdateUserProfileEvent event, Emitter emit);
    [[nodiscard]] CmUserState next(CmUserStateKind kind, std::optional<CmProfile> profile = {},
                                   QString error = {});

    NavigationServiceType &m_navigation;
    CmProfileRepository &m_repository;
    quint64 m_serial = 0;
};

} // namespace tovra::community
