list(APPEND TOVRA_PART_SOURCES
    data/ekyc_status.h data/ekyc_status.cpp
    data/ekyc_json.h data/ekyc_json.cpp
    data/user_backend.h data/user_backend.cpp
    data/user_info_v2.h data/user_info_v2.cpp
    data/current_user_info.h data/current_user_info.cpp
    data/delete_account_exception.h
    data/ekyc_api_request.h
    data/ekyc_user_backend_api_service.h data/ekyc_user_backend_api_service.cpp
    data/ekyc_user_repository.h data/ekyc_user_repository.cpp
    domain/ekyc_use_cases.h domain/ekyc_use_cases.cpp
    ui/gate/ekyc_helper.h ui/gate/ekyc_helper.cpp
    contract/contract_preview_helper.h contract/contract_preview_helper.cpp
    tracking/ekyc_tracking.h tracking/ekyc_tracking.cpp
    document_capture/data/location.h document_capture/data/location.cpp
    document_capture/data/document_type.h
    document_capture/data/ekyc_document_api_service.h document_capture/data/ekyc_document_api_service.cpp
    document_capture/data/province_api_service.h document_capture/data/province_api_service.cpp
    document_capture/domain/document_capture_use_cases.h
    document_capture/ui/document_capture_navigators.h document_capture/ui/document_capture_navigators.cpp)
list(APPEND TOVRA_PART_DEPS tovra_feature_authentication tovra_feature_community tovra_feature_promotion)
