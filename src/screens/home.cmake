list(APPEND TOVRA_PART_SOURCES
    home/home_bloc_types.h
    home/home_use_cases.h home/home_use_cases.cpp
    home/home_navigator.h home/home_navigator.cpp
    home/home_tracking.h home/home_tracking.cpp
    home/home_bloc.h home/home_bloc.cpp
    home/home_bloc_factory.h home/home_bloc_factory.cpp
    home/home_shortcut.h home/home_shortcut.cpp
    home/home_grid_buttons.h home/home_grid_buttons.cpp
    home/home_first_time_user.h home/home_first_time_user.cpp
    home/home_header.h home/home_header.cpp
    home/home_skeleton.h home/home_skeleton.cpp
    home/home_screen.h home/home_screen.cpp)
list(APPEND TOVRA_PART_DEPS tovra_widgets tovra_platform tovra_feature_account
    tovra_feature_account_activity
    tovra_feature_authentication tovra_feature_buysell tovra_feature_deposit_withdraw
    tovra_feature_ekyc tovra_feature_referral tovra_feature_magazine tovra_feature_market tovra_feature_promotion tovra_feature_saving_product
    tovra_feature_totp)
