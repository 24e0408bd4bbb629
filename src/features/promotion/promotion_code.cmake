list(APPEND TOVRA_PART_SOURCES
    promotion_code/data/promotion.h promotion_code/data/promotion.cpp
    promotion_code/data/promotion_api_service.h promotion_code/data/promotion_api_service.cpp
    promotion_code/data/promotion_repository.h promotion_code/data/promotion_repository.cpp
    promotion_code/domain/verify_promotion_use_case.h
    promotion_code/domain/verify_promotion_use_case.cpp
    promotion_code/ui/promotion_change_notifier.h promotion_code/ui/promotion_change_notifier.cpp
    promotion_code/ui/promotion_screen.h promotion_code/ui/promotion_screen.cpp
    navigation/promotion_navigator.h navigation/promotion_navigator.cpp
    ui/widgets/home_promotion_congrats.h ui/widgets/home_promotion_congrats.cpp
    ui/widgets/promotion_style.h ui/widgets/promotion_style.cpp)
