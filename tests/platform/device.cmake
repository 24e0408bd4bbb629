list(APPEND TOVRA_PART_SOURCES
        device_test.cpp)
list(APPEND TOVRA_PART_DEPS Qt6::Widgets)
