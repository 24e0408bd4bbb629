list(APPEND TOVRA_PART_SOURCES
    data/authentication_api_service.h data/authentication_api_service.cpp
    data/authentication_user_repository.h data/authentication_user_repository.cpp
    data/request_otp_response.h data/request_otp_response.cpp
    domain/sign_in_type.h domain/sign_in_type.cpp
    ui/tracking/walk_through_tracking.h ui/tracking/walk_through_tracking.cpp)
