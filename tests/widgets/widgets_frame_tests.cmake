set(TOVRA_WIDGETS_FRAME_TESTS
    frame/frame_fixture.h
    frame/theme_test.cpp
    frame/dialogs_test.cpp
    frame/error_description_test.cpp
    frame/route_table_test.cpp
    frame/navigation_service_test.cpp
    frame/frame_screenshots_test.cpp)
