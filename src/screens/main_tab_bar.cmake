list(APPEND TOVRA_PART_SOURCES
    main_tab_bar/main_tab_bar_item.h main_tab_bar/main_tab_bar_item.cpp
    main_tab_bar/main_tab_bar_view_model.h main_tab_bar/main_tab_bar_view_model.cpp
    main_tab_bar/bottom_nav_controller.h main_tab_bar/bottom_nav_controller.cpp
    main_tab_bar/draggable_button.h main_tab_bar/draggable_button.cpp
    main_tab_bar/floating_menu.h main_tab_bar/floating_menu.cpp
    main_tab_bar/floating_menu_action.h main_tab_bar/floating_menu_action.cpp
    main_tab_bar/floating_menu_toggle.h main_tab_bar/floating_menu_toggle.cpp
    main_tab_bar/main_tab_pages.h main_tab_bar/main_tab_pages.cpp
    main_tab_bar/main_tab_stand_in_page.h main_tab_bar/main_tab_stand_in_page.cpp
    main_tab_bar/main_tab_bottom_bar.h main_tab_bar/main_tab_bottom_bar.cpp
    main_tab_bar/main_tab_bar_view.h main_tab_bar/main_tab_bar_view.cpp)
list(APPEND TOVRA_PART_DEPS tovra_widgets tovra_platform tovra_feature_account
    tovra_feature_notification_in_app)
