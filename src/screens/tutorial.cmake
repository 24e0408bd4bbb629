list(APPEND TOVRA_PART_SOURCES
    tutorial/popup_data.h
    tutorial/center_keys.h
    tutorial/center_notifier.h tutorial/center_notifier.cpp
    tutorial/center_aware.h tutorial/center_aware.cpp
    tutorial/inverted_clipper.h tutorial/inverted_clipper.cpp
    tutorial/hint_popup_layout.h tutorial/hint_popup_layout.cpp
    tutorial/hint_popup.h tutorial/hint_popup.cpp
    tutorial/spotlight_overlay.h tutorial/spotlight_overlay.cpp
    tutorial/tutorial_overlay.h tutorial/tutorial_overlay.cpp
    tutorial/search_tutorial_overlay.h tutorial/search_tutorial_overlay.cpp)
list(APPEND TOVRA_PART_DEPS tovra_widgets)
