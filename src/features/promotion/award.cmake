list(APPEND TOVRA_PART_SOURCES
    award/data/award.h award/data/award.cpp
    award/data/award_api_service.h award/data/award_api_service.cpp
    award/data/award_repository.h award/data/award_repository.cpp
    award/domain/award_use_cases.h award/domain/award_use_cases.cpp
    award/ui/award_card.h award/ui/award_card.cpp
    award/ui/award_change_notifier.h award/ui/award_change_notifier.cpp
    award/ui/award_congratulation_bottom_sheet.h award/ui/award_congratulation_bottom_sheet.cpp
    award/ui/award_detail_bottom_sheet.h award/ui/award_detail_bottom_sheet.cpp
    award/ui/award_screen.h award/ui/award_screen.cpp
    navigation/award_navigator.h navigation/award_navigator.cpp)
list(APPEND TOVRA_PART_DEPS tovra_platform tovra_shared tovra_widgets QCoro6::Core Qt6::SvgWidgets)
