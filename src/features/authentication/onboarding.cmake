list(APPEND TOVRA_PART_SOURCES
    navigation/onboarding_navigator.h navigation/onboarding_navigator_impl.h
    ui/onboarding/onboarding_flags.h ui/onboarding/onboarding_flags.cpp
    ui/onboarding/onboarding_change_notifier.h ui/onboarding/onboarding_change_notifier.cpp
    ui/onboarding/onboarding_step_row.h ui/onboarding/onboarding_step_row.cpp
    ui/onboarding/onboarding_gift_animation.h ui/onboarding/onboarding_gift_animation.cpp
    ui/onboarding/onboarding_screen.h ui/onboarding/onboarding_screen.cpp
    onboarding_pages.h onboarding_pages.cpp)
list(APPEND TOVRA_PART_DEPS tovra_feature_ekyc Qt6::SvgWidgets)
