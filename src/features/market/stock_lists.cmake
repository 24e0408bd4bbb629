# The stock lists, their rows and the stock search field.
target_sources(tovra_feature_market PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/widgets/market_stocks/stock_search_field.h
    ${CMAKE_CURRENT_LIST_DIR}/widgets/market_stocks/stock_search_field.cpp
    ${CMAKE_CURRENT_LIST_DIR}/widgets/market_stocks/live_stock_card.h
    ${CMAKE_CURRENT_LIST_DIR}/widgets/market_stocks/live_stock_card.cpp
    ${CMAKE_CURRENT_LIST_DIR}/widgets/stock_list/stock_list_types.h
    ${CMAKE_CURRENT_LIST_DIR}/widgets/stock_list/stock_list_use_cases.h
    ${CMAKE_CURRENT_LIST_DIR}/widgets/stock_list/stock_list_use_cases.cpp
    ${CMAKE_CURRENT_LIST_DIR}/widgets/stock_list/stock_list_navigator.h
    ${CMAKE_CURRENT_LIST_DIR}/widgets/stock_list/stock_list_navigator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/widgets/stock_list/stock_list_change_notifier.h
    ${CMAKE_CURRENT_LIST_DIR}/widgets/stock_list/stock_list_change_notifier.cpp
    ${CMAKE_CURRENT_LIST_DIR}/widgets/stock_list/stock_list_picker.h
    ${CMAKE_CURRENT_LIST_DIR}/widgets/stock_list/stock_list_picker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/widgets/stock_list/stock_list_area.h
    ${CMAKE_CURRENT_LIST_DIR}/widgets/stock_list/stock_list_area.cpp
    ${CMAKE_CURRENT_LIST_DIR}/widgets/stock_list/stock_list_screen_v2.h
    ${CMAKE_CURRENT_LIST_DIR}/widgets/stock_list/stock_list_screen_v2.cpp
    ${CMAKE_CURRENT_LIST_DIR}/widgets/stock_list/stock_list_pages.h
    ${CMAKE_CURRENT_LIST_DIR}/widgets/stock_list/stock_list_pages.cpp)
