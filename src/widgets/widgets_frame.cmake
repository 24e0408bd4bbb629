# Theme, navigation, dialogs and sheets of the widgets library.
set(TOVRA_WIDGETS_FRAME_SOURCES
    theme/theme_model.h theme/theme_model.cpp
    theme/theme_bloc.h theme/theme_bloc.cpp
    theme/frame_metrics.h theme/frame_metrics.cpp
    theme/fill_background.h theme/fill_background.cpp
    theme/apply_style_sheet.h theme/apply_style_sheet.cpp
    theme/home_bg_gradient.h theme/home_bg_gradient.cpp
    theme/theme_scroll_bars.h theme/theme_scroll_bars.cpp
    theme/palette.h
    navigation/route_names.h
    navigation/route_settings.h
    navigation/route_table.h navigation/route_table.cpp
    navigation/route_result.h navigation/route_result.cpp
    navigation/route_launch.h
    navigation/no_path_page.h navigation/no_path_page.cpp
    navigation/modal_barrier.h navigation/modal_barrier.cpp
    navigation/input_guard.h navigation/input_guard.cpp
    navigation/snack_bar.h navigation/snack_bar.cpp
    navigation/loading_indicator_dialog.h navigation/loading_indicator_dialog.cpp
    navigation/navigation_service_type.h
    navigation/navigation_service.h navigation/navigation_service.cpp
    navigation/hero.h navigation/hero.cpp
    navigation/hero_flight.h navigation/hero_flight.cpp
    navigation/run_with_loading.h
    dialogs/error_description.h dialogs/error_description_keys.h dialogs/error_description.cpp
    dialogs/dialog_button.h dialogs/dialog_button.cpp
    dialogs/dialog_card.h dialogs/dialog_card.cpp
    dialogs/dialog_parts.h dialogs/dialog_parts.cpp
    dialogs/confirm_dialog.h dialogs/confirm_dialog.cpp
    dialogs/reversed_confirm_dialog_widget.h dialogs/reversed_confirm_dialog_widget.cpp
    dialogs/message_dailog.h dialogs/message_dailog.cpp
    dialogs/simple_alert_dialog.h dialogs/simple_alert_dialog.cpp
    dialogs/alert_action_sheet_action.h
    dialogs/alert_action_sheet_dailog.h dialogs/alert_action_sheet_dailog.cpp
    dialogs/image_modal_dialog.h dialogs/image_modal_dialog.cpp
    dialogs/exception_dailog.h dialogs/exception_dailog.cpp
    sheets/bottom_sheet_app_bar.h sheets/bottom_sheet_app_bar.cpp
    sheets/message_bottom_sheet.h sheets/message_bottom_sheet.cpp
    sheets/picker_sheet_parts.h sheets/picker_sheet_parts.cpp
    sheets/ios_date_picker.h sheets/ios_date_picker.cpp
    sheets/ios_time_picker.h sheets/ios_time_picker.cpp
    sheets/date_picker_dialog.h sheets/date_picker_dialog.cpp
    sheets/time_picker_dialog.h sheets/time_picker_dialog.cpp)
# The error mapping uses only the platform's header-only exception classes.
list(APPEND TOVRA_WIDGETS_DEPS QCoro6::Core Qt6::Network)
