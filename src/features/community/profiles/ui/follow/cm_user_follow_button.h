#pragma once

#include "features/community/domain/cm_profile_records.h"

#include "widgets/controls/tap_area.h"

#include <QPointer>

class QLabel;

namespace tovra::community {

class CmProfileBloc;
class CmUserFollowCubit;

/// The button at the bottom right of a profile's header: "Chỉnh sửa hồ sơ" on the own profile,
/// else follow, or, while following, a popup that unfollows.
class CmUserFollowButton final : public TapArea
{
    Q_OBJECT

public:
    CmUserFollowButton(bool isMyProfile, CmProfile profile, CmUserFollowCubit &follow,
                       CmProfileBloc &profileBloc, std::function<void()> onEdit,
                       QWidget *parent = nullptr);

    [[nodiscard]] QString label() const;
    /// A tap on the button.
    void tap();
    /// The unfollow popup while it shows.
    [[nodiscard]] QWidget *popup() const { return m_popup; }
    /// A tap on the popup.
    void tapUnfollow();

private:
    void render();
    [[nodiscard]] QString followId() const;
    /// The signed-in member follows this profile, as far as the follow state knows.
    [[nodiscard]] bool follows() const;
    [[nodiscard]] bool isPage() const { return !m_profile.ownedPageId.isEmpty(); }
    void showPopup();

    bool m_isMyProfile;
    CmProfile m_profile;
    CmUserFollowCubit &m_follow;
    CmProfileBloc &m_profileBloc;
    std::function<void()> m_onEdit;
    QLabel *m_label = nullptr;
    QPointer<QWidget> m_popup;
};

} // namespace tovra::community
