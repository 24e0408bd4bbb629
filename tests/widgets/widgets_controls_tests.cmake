set(TOVRA_WIDGETS_CONTROL_TESTS
    controls/animation_controls_test.cpp
    controls/controls_screenshots_test.cpp
    controls/controls_test_env.cpp
    controls/controls_test_env.h
    controls/decorations_test.cpp
    controls/image_cache_test.cpp
    controls/input_suggestion_test.cpp
    controls/list_test_model.h
    controls/nested_scroll_view_test.cpp
    controls/page_view_test.cpp
    controls/popup_menu_test.cpp
    controls/rounded_text_form_field_test.cpp
    controls/smart_refresher_test.cpp
    controls/virtual_list_view_test.cpp
)
list(APPEND TOVRA_WIDGETS_TEST_DEPS Qt6::Test Qt6::HttpServer)
