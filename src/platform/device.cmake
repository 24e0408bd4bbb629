list(APPEND TOVRA_PART_SOURCES
        device/crypto_helper.cpp device/crypto_helper.h
        device/image_file_dialog.cpp device/image_file_dialog.h
        device/media_picker.cpp device/media_picker.h
        device/url_app_helper.cpp device/url_app_helper.h
        services/firebase_in_app_message_service.cpp services/firebase_in_app_message_service.h
        services/in_app_review_service.cpp services/in_app_review_service.h)
list(APPEND TOVRA_PART_DEPS Qt6::Widgets)
