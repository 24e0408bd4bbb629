# The stock page's analysis tab, the covered warrant's page, the explanations and the colour
# picker.
set(stock_detail_parts_dir ${CMAKE_CURRENT_LIST_DIR})
target_sources(tovra_feature_market PRIVATE
    ${stock_detail_parts_dir}/analysis/analysis_heatmap.cpp ${stock_detail_parts_dir}/analysis/analysis_heatmap.h
    ${stock_detail_parts_dir}/analysis/analysis_heatmap_layout.cpp ${stock_detail_parts_dir}/analysis/analysis_heatmap_layout.h
    ${stock_detail_parts_dir}/analysis/analysis_section_header.cpp ${stock_detail_parts_dir}/analysis/analysis_section_header.h
    ${stock_detail_parts_dir}/analysis/basic_analyze_indicator.cpp ${stock_detail_parts_dir}/analysis/basic_analyze_indicator.h
    ${stock_detail_parts_dir}/analysis/basic_analyze_rows.cpp ${stock_detail_parts_dir}/analysis/basic_analyze_rows.h
    ${stock_detail_parts_dir}/analysis/semi_circle_chart.cpp ${stock_detail_parts_dir}/analysis/semi_circle_chart.h
    ${stock_detail_parts_dir}/analysis/stock_analyze_tab.cpp ${stock_detail_parts_dir}/analysis/stock_analyze_tab.h
    ${stock_detail_parts_dir}/analysis/stock_chip_button.cpp ${stock_detail_parts_dir}/analysis/stock_chip_button.h
    ${stock_detail_parts_dir}/analysis/technical_indicator_chart.cpp ${stock_detail_parts_dir}/analysis/technical_indicator_chart.h
    ${stock_detail_parts_dir}/colors/stock_color_picker_args.h
    ${stock_detail_parts_dir}/colors/stock_color_picker_screen.cpp ${stock_detail_parts_dir}/colors/stock_color_picker_screen.h
    ${stock_detail_parts_dir}/cw/covered_warrant_indexs.cpp ${stock_detail_parts_dir}/cw/covered_warrant_indexs.h
    ${stock_detail_parts_dir}/cw/covered_warrant_page.cpp ${stock_detail_parts_dir}/cw/covered_warrant_page.h
    ${stock_detail_parts_dir}/cw/covered_warrant_screen.cpp ${stock_detail_parts_dir}/cw/covered_warrant_screen.h
    ${stock_detail_parts_dir}/cw/cw_chart.cpp ${stock_detail_parts_dir}/cw/cw_chart.h
    ${stock_detail_parts_dir}/cw/cw_chart_data.cpp ${stock_detail_parts_dir}/cw/cw_chart_data.h
    ${stock_detail_parts_dir}/help/cw_indicator_meaning.cpp ${stock_detail_parts_dir}/help/cw_indicator_meaning.h
    ${stock_detail_parts_dir}/help/indicator_meaning.cpp ${stock_detail_parts_dir}/help/indicator_meaning.h
    ${stock_detail_parts_dir}/help/indicator_meaning_table.cpp ${stock_detail_parts_dir}/help/indicator_meaning_table.h
    ${stock_detail_parts_dir}/help/meaning_dialog_parts.cpp ${stock_detail_parts_dir}/help/meaning_dialog_parts.h
    ${stock_detail_parts_dir}/help/stock_help_actions.cpp ${stock_detail_parts_dir}/help/stock_help_actions.h
    ${stock_detail_parts_dir}/help/stock_indicator_meaning_bottom_sheet.cpp ${stock_detail_parts_dir}/help/stock_indicator_meaning_bottom_sheet.h
    ${stock_detail_parts_dir}/help/stock_indicator_meaning_dialog.cpp ${stock_detail_parts_dir}/help/stock_indicator_meaning_dialog.h)
