list(APPEND TOVRA_PART_SOURCES
    data/ekyc_user_repository.h data/ekyc_user_repository.cpp
    domain/ekyc_use_cases.h domain/ekyc_use_cases.cpp
    ui/gate/ekyc_helper.h ui/gate/ekyc_helper.cpp
    ui/gate/ekyc_verification_gate.h ui/gate/ekyc_verification_gate.cpp
    domain/contract_preview_helper.h domain/contract_preview_helper.cpp
    domain/ekyc_tracking.h domain/ekyc_tracking.cpp
    data/ekyc_document_api_service.h data/ekyc_document_api_service.cpp
    data/province_api_service.h data/province_api_service.cpp
    domain/document_capture_use_cases.h domain/document_capture_use_cases.cpp
    domain/ekyc_upload_image_dto.h)
list(APPEND TOVRA_PART_DEPS tovra_feature_account tovra_feature_promotion)
