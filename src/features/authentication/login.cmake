list(APPEND TOVRA_PART_SOURCES
    navigation/login_navigator.h navigation/login_navigator_impl.h navigation/login_navigator_impl.cpp
    navigation/forgot_password_navigator.h navigation/forgot_password_navigator_impl.h
    ui/login/login_app_hooks.h
    ui/login/login_change_notifier.h ui/login/login_change_notifier.cpp
    login_pages.h login_pages.cpp
    ui/login/login_screen.h ui/login/login_screen.cpp
    ui/login/sign_in_text_form_field.h ui/login/sign_in_text_form_field.cpp
    ui/forgot_password/forgot_password_change_notifier.h ui/forgot_password/forgot_password_change_notifier.cpp
    ui/forgot_password/forgot_password_screen.h ui/forgot_password/forgot_password_screen.cpp
    ui/sign_contact/sign_contact.h ui/sign_contact/sign_contact.cpp
    ui/sign_contact/sign_contact_check_button_title.h ui/sign_contact/sign_contact_check_button_title.cpp
    ui/contract_with_tovra/contract_with_tovra.h ui/contract_with_tovra/contract_with_tovra.cpp)
list(APPEND TOVRA_PART_DEPS tovra_feature_ekyc tovra_feature_community_core Qt6::Svg)
