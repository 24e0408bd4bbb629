list(APPEND TOVRA_PART_SOURCES
    document_capture/domain/document_capture_use_cases.cpp
    document_capture/domain/ekyc_upload_image_dto.h
    document_capture/domain/utils_scanner.h document_capture/domain/utils_scanner.cpp
    document_capture/domain/document_gender.h document_capture/domain/document_gender.cpp
    document_capture/domain/document_frame_loop.h document_capture/domain/document_frame_loop.cpp
    document_capture/domain/document_extract_v2.h
    document_capture/domain/take_document_state.h
    document_capture/ui/take_document_cubit.h document_capture/ui/take_document_cubit.cpp
    document_capture/ui/detect_face_notifier.h document_capture/ui/detect_face_notifier.cpp
    document_capture/ui/ekyc_choose_location_change_notifier.h document_capture/ui/ekyc_choose_location_change_notifier.cpp)
list(APPEND TOVRA_PART_DEPS tovra_platform_capture)
list(APPEND TOVRA_PART_SOURCES
    capture_pages/widgets/ekyc_info_heading.h capture_pages/widgets/ekyc_info_heading.cpp
    capture_pages/widgets/ekyc_information_text_field.h capture_pages/widgets/ekyc_information_text_field.cpp
    capture_pages/widgets/ekyc_information_date_picker.h capture_pages/widgets/ekyc_information_date_picker.cpp
    capture_pages/widgets/ekyc_information_address_contact.h capture_pages/widgets/ekyc_information_address_contact.cpp
    capture_pages/widgets/ekyc_check_box_title.h capture_pages/widgets/ekyc_check_box_title.cpp
    capture_pages/widgets/ekyc_id_card.h capture_pages/widgets/ekyc_id_card.cpp
    capture_pages/widgets/ekyc_kind_row.h capture_pages/widgets/ekyc_kind_row.cpp
    capture_pages/ui/choose_type_nation.h capture_pages/ui/choose_type_nation.cpp
    capture_pages/ui/guide_take_document.h capture_pages/ui/guide_take_document.cpp
    capture_pages/ui/ekyc_choose_location_bottom_sheet.h capture_pages/ui/ekyc_choose_location_bottom_sheet.cpp
    capture_pages/ui/ekyc_form_pickers.h capture_pages/ui/ekyc_form_pickers.cpp
    capture_pages/ui/ekyc_capture_devices.h capture_pages/ui/ekyc_capture_devices.cpp
    capture_pages/ui/ekyc_camera_prompt.h capture_pages/ui/ekyc_camera_prompt.cpp
    capture_pages/ui/ekyc_camera_page.h capture_pages/ui/ekyc_camera_page.cpp
    capture_pages/ui/ekyc_capture_header.h capture_pages/ui/ekyc_capture_header.cpp
    capture_pages/ui/ekyc_identity_form.h capture_pages/ui/ekyc_identity_form.cpp
    capture_pages/ui/detect_face_camera_screen.h capture_pages/ui/detect_face_camera_screen.cpp
    capture_pages/ui/detect_face_screen.h capture_pages/ui/detect_face_screen.cpp
    capture_pages/ui/document_information_notifier.h capture_pages/ui/document_information_notifier.cpp
    capture_pages/ui/document_information_screen.h capture_pages/ui/document_information_screen.cpp
    capture_pages/ui/take_document_notifier.h capture_pages/ui/take_document_notifier.cpp
    capture_pages/ui/take_document_screen.h capture_pages/ui/take_document_screen.cpp
    capture_pages/ui/take_document_camera_v2.h capture_pages/ui/take_document_camera_v2.cpp
    capture_pages/ui/document_extract_screen.h capture_pages/ui/document_extract_screen.cpp
    capture_pages/ui/take_document_v2_screen.h capture_pages/ui/take_document_v2_screen.cpp
    capture_pages/ui/ekyc_capture_pages.h capture_pages/ui/ekyc_capture_pages.cpp)
