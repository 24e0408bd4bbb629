list(APPEND TOVRA_PART_SOURCES
    document_capture/domain/document_capture_use_cases.cpp
    document_capture/domain/ekyc_upload_image_dto.h
    document_capture/domain/utils_scanner.h document_capture/domain/utils_scanner.cpp
    document_capture/domain/document_frame_loop.h document_capture/domain/document_frame_loop.cpp
    document_capture/domain/document_extract_v2.h
    document_capture/domain/take_document_state.h
    document_capture/ui/take_document_cubit.h document_capture/ui/take_document_cubit.cpp
    document_capture/ui/detect_face_notifier.h document_capture/ui/detect_face_notifier.cpp
    document_capture/ui/ekyc_choose_location_change_notifier.h document_capture/ui/ekyc_choose_location_change_notifier.cpp)
list(APPEND TOVRA_PART_DEPS tovra_platform_capture)
