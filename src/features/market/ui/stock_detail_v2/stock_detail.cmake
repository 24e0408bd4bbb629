# The stock page: its screen, bar, tabs and their controls.
set(stock_detail_dir ${CMAKE_CURRENT_LIST_DIR})
target_sources(tovra_feature_market PRIVATE
    ${stock_detail_dir}/stock_app_bar.cpp ${stock_detail_dir}/stock_app_bar.h
    ${stock_detail_dir}/stock_detail_palette.h
    ${stock_detail_dir}/stock_loader_animation.cpp ${stock_detail_dir}/stock_loader_animation.h
    ${stock_detail_dir}/stock_loading_content.cpp ${stock_detail_dir}/stock_loading_content.h
    ${stock_detail_dir}/stock_page_menu.cpp ${stock_detail_dir}/stock_page_menu.h
    ${stock_detail_dir}/stock_screen_hooks.cpp ${stock_detail_dir}/stock_screen_hooks.h
    ${stock_detail_dir}/stock_screen_v2.cpp ${stock_detail_dir}/stock_screen_v2.h
    ${stock_detail_dir}/stock_section_title.cpp ${stock_detail_dir}/stock_section_title.h
    ${stock_detail_dir}/stock_trade_bar.cpp ${stock_detail_dir}/stock_trade_bar.h
    ${stock_detail_dir}/stock_tracking.cpp ${stock_detail_dir}/stock_tracking.h
    ${stock_detail_dir}/overview/share_holder_chart.cpp ${stock_detail_dir}/overview/share_holder_chart.h
    ${stock_detail_dir}/overview/stock_expandable_text.cpp ${stock_detail_dir}/overview/stock_expandable_text.h
    ${stock_detail_dir}/overview/stock_indexs.cpp ${stock_detail_dir}/overview/stock_indexs.h
    ${stock_detail_dir}/overview/stock_over_view_indexs.cpp ${stock_detail_dir}/overview/stock_over_view_indexs.h
    ${stock_detail_dir}/overview/stock_overview_event.cpp ${stock_detail_dir}/overview/stock_overview_event.h
    ${stock_detail_dir}/overview/stock_overview_news.cpp ${stock_detail_dir}/overview/stock_overview_news.h
    ${stock_detail_dir}/overview/stock_overview_tab.cpp ${stock_detail_dir}/overview/stock_overview_tab.h
    ${stock_detail_dir}/statistics/stock_order_book.cpp ${stock_detail_dir}/statistics/stock_order_book.h
    ${stock_detail_dir}/statistics/stock_statistics_info.cpp ${stock_detail_dir}/statistics/stock_statistics_info.h
    ${stock_detail_dir}/statistics/stock_statistics_tab.cpp ${stock_detail_dir}/statistics/stock_statistics_tab.h)
