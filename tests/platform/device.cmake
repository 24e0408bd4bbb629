list(APPEND TOVRA_PART_SOURCES
        audio_player_test.cpp
        device_test.cpp)
list(APPEND TOVRA_PART_DEPS Qt6::Widgets)
