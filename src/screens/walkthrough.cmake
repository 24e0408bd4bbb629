list(APPEND TOVRA_PART_SOURCES
    walkthrough/walkthrough_animation.h walkthrough/walkthrough_animation.cpp
    walkthrough/walkthrough_dots.h walkthrough/walkthrough_dots.cpp
    walkthrough/walkthrough_top_view.h walkthrough/walkthrough_top_view.cpp
    walkthrough/walkthrough_bottom_view.h walkthrough/walkthrough_bottom_view.cpp
    walkthrough/walkthrough_view.h walkthrough/walkthrough_view.cpp
    walkthrough/walkthrough_pages.h walkthrough/walkthrough_pages.cpp)
list(APPEND TOVRA_PART_DEPS tovra_feature_authentication tovra_widgets tovra_platform Qt6::SvgWidgets)
