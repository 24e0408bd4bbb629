# The price chart of the stock page and its period selector, drawn with the candle chart library.
set(stock_chart_dir ${CMAKE_CURRENT_LIST_DIR})
target_sources(tovra_feature_market PRIVATE
    ${stock_chart_dir}/chart_time_frame_button.cpp ${stock_chart_dir}/chart_time_frame_button.h
    ${stock_chart_dir}/chart_time_frame_widget.cpp ${stock_chart_dir}/chart_time_frame_widget.h
    ${stock_chart_dir}/live_dot_animation.cpp ${stock_chart_dir}/live_dot_animation.h
    ${stock_chart_dir}/stock_chart.cpp ${stock_chart_dir}/stock_chart.h
    ${stock_chart_dir}/stock_chart_area.cpp ${stock_chart_dir}/stock_chart_area.h
    ${stock_chart_dir}/stock_chart_series.cpp ${stock_chart_dir}/stock_chart_series.h
    ${stock_chart_dir}/stock_chart_spline.cpp ${stock_chart_dir}/stock_chart_spline.h)
target_link_libraries(tovra_feature_market PUBLIC tovra_candle_chart)
