# The referral programme and campaigns: records, the invite-friends pages, the code and its QR,
# the leaderboard, the campaign page and the invitations with their filter and reminders.
list(APPEND TOVRA_PART_SOURCES
    campaign/data/invitation.h campaign/data/invitation.cpp
    campaign/data/referral_stats.h campaign/data/referral_stats.cpp
    campaign/domain/invitation_rules.h campaign/domain/invitation_rules.cpp
    campaign/domain/referral_settings.h campaign/domain/referral_settings.cpp
    campaign/domain/referral_tracking.h campaign/domain/referral_tracking.cpp
    campaign/navigation/referral_route_args.h
    campaign/ui/invite_me_change_notifier_v2.h campaign/ui/invite_me_change_notifier_v2.cpp
    campaign/ui/invite_me_change_notifier.h campaign/ui/invite_me_change_notifier.cpp
    campaign/ui/edit_referral_code_change_notifier.h campaign/ui/edit_referral_code_change_notifier.cpp
    campaign/ui/detail_campaign_change_notifier.h campaign/ui/detail_campaign_change_notifier.cpp
    campaign/ui/invitations_change_notifier.h campaign/ui/invitations_change_notifier.cpp
    campaign/ui/referral_style.h campaign/ui/referral_style.cpp
    campaign/ui/simple_number_step.h campaign/ui/simple_number_step.cpp
    campaign/ui/invite_me_reward_condition.h campaign/ui/invite_me_reward_condition.cpp
    campaign/ui/achivement_overview.h campaign/ui/achivement_overview.cpp
    campaign/ui/invitation_leader_board.h campaign/ui/invitation_leader_board.cpp
    campaign/ui/invite_me_screen_v2.h campaign/ui/invite_me_screen_v2.cpp
    campaign/ui/invite_me_screen.h campaign/ui/invite_me_screen.cpp
    campaign/ui/update_referral_code_screen.h campaign/ui/update_referral_code_screen.cpp
    campaign/ui/qr_preview_screen.h campaign/ui/qr_preview_screen.cpp
    campaign/ui/detail_campaign_screen.h campaign/ui/detail_campaign_screen.cpp
    campaign/ui/invitation_step.h campaign/ui/invitation_step.cpp
    campaign/ui/invitation_card.h campaign/ui/invitation_card.cpp
    campaign/ui/invitations_screen.h campaign/ui/invitations_screen.cpp
    campaign/ui/referral_dialog_frame.h campaign/ui/referral_dialog_frame.cpp
    campaign/ui/remain_date_dialog.h campaign/ui/remain_date_dialog.cpp
    campaign/ui/reminded_dialog.h campaign/ui/reminded_dialog.cpp
    campaign/ui/invitation_condition_screen.h campaign/ui/invitation_condition_screen.cpp
    campaign/ui/invitation_sorting_bottom_sheet.h campaign/ui/invitation_sorting_bottom_sheet.cpp
    campaign/ui/month_filter_screen.h campaign/ui/month_filter_screen.cpp
    campaign/referral_pages.h campaign/referral_pages.cpp)
list(APPEND TOVRA_PART_DEPS Qt6::Svg Qt6::SvgWidgets)
