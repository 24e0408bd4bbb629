list(APPEND TOVRA_PART_SOURCES
    email_otp/data/email_otp_api_service.h email_otp/data/email_otp_api_service.cpp
    email_otp/domain/email_otp_use_cases.h email_otp/domain/email_otp_use_cases.cpp
    email_otp/ui/email_verify_otp_change_notifier.h email_otp/ui/email_verify_otp_change_notifier.cpp
    email_otp/ui/email_verify_otp_bottom_sheet.h email_otp/ui/email_verify_otp_bottom_sheet.cpp
    email_otp/navigation/email_verify_otp_navigator.h email_otp/navigation/email_verify_otp_navigator.cpp
    email_otp/ui/email_otp_sheet_requester.h email_otp/ui/email_otp_sheet_requester.cpp)
list(APPEND TOVRA_PART_DEPS tovra_feature_totp)
