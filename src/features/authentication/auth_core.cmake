list(APPEND TOVRA_PART_SOURCES
    data/authentication_api_service.h data/authentication_api_service.cpp
    data/authentication_user_repository.h data/authentication_user_repository.cpp
    domain/sign_in_type.h domain/sign_in_type.cpp)
list(APPEND TOVRA_PART_DEPS tovra_feature_account)
