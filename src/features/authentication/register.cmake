list(APPEND TOVRA_PART_SOURCES
    navigation/register_navigator.h navigation/register_navigator_impl.h
    navigation/register_verify_email_navigator.h navigation/register_verify_email_navigator_impl.h
    navigation/register_referral_navigator.h navigation/register_referral_navigator_impl.h
    navigation/register_navigators_impl.cpp
    ui/register/register_settings.h ui/register/register_settings.cpp
    ui/register/register_change_notifier.h ui/register/register_change_notifier.cpp
    ui/register/components/register_text_form_field.h ui/register/components/register_text_form_field.cpp
    ui/register/register_screen.h ui/register/register_screen.cpp
    ui/register_verify_email/register_verify_email_change_notifier.h
    ui/register_verify_email/register_verify_email_change_notifier.cpp
    ui/register_verify_email/register_verify_email_screen.h ui/register_verify_email/register_verify_email_screen.cpp
    ui/register_verify_email/register_change_email.h ui/register_verify_email/register_change_email.cpp
    ui/register_referral/register_referral_change_notifier.h
    ui/register_referral/register_referral_change_notifier.cpp
    ui/register_referral/register_referral_screen.h ui/register_referral/register_referral_screen.cpp
    registration_pages.h registration_pages.cpp)
list(APPEND TOVRA_PART_DEPS tovra_feature_ekyc)
