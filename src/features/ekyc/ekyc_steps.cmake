list(APPEND TOVRA_PART_SOURCES
    verify_phone/navigation/verify_phone_navigator.h verify_phone/navigation/verify_phone_navigator.cpp
    verify_phone/ui/verify_phone_notifier.h verify_phone/ui/verify_phone_notifier.cpp
    verify_phone/ui/input_phone_notifier.h verify_phone/ui/input_phone_notifier.cpp
    verify_phone/ui/verify_phone_code_notifier.h verify_phone/ui/verify_phone_code_notifier.cpp
    verify_phone/ui/input_phone_view.h verify_phone/ui/input_phone_view.cpp
    verify_phone/ui/verify_phone_code_view.h verify_phone/ui/verify_phone_code_view.cpp
    verify_phone/ui/verify_phone_screen.h verify_phone/ui/verify_phone_screen.cpp
    usage_agreement/navigation/usage_agreement_navigator.h usage_agreement/navigation/usage_agreement_navigator.cpp
    usage_agreement/ui/usage_agreement_notifier.h usage_agreement/ui/usage_agreement_notifier.cpp
    usage_agreement/ui/usage_agreement_screen.h usage_agreement/ui/usage_agreement_screen.cpp
    usage_agreement/ekyc_step_pages.h usage_agreement/ekyc_step_pages.cpp
    congratulation/navigation/congratulation_finish_ekyc_navigator.h congratulation/navigation/congratulation_finish_ekyc_navigator.cpp
    congratulation/ui/congratulation_finish_flag.h congratulation/ui/congratulation_finish_flag.cpp
    congratulation/ui/congratulation_finish_ekyc_notifier.h congratulation/ui/congratulation_finish_ekyc_notifier.cpp
    congratulation/ui/ekyc_confetti_view.h congratulation/ui/ekyc_confetti_view.cpp
    congratulation/ui/congratulation_finish_ekyc_screen.h congratulation/ui/congratulation_finish_ekyc_screen.cpp)
list(APPEND TOVRA_PART_DEPS Qt6::Svg)
