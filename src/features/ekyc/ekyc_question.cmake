list(APPEND TOVRA_PART_SOURCES
    question/data/ekyc_question.h question/data/ekyc_question.cpp
    question/data/ekyc_answer.h question/data/ekyc_answer.cpp
    question/data/ekyc_company_simple.h
    question/data/ekyc_firestore_data_source.h question/data/ekyc_firestore_data_source.cpp
    question/data/ekyc_question_repository.h question/data/ekyc_question_repository.cpp
    question/domain/ekyc_answer_use_cases.h question/domain/ekyc_answer_use_cases.cpp
    question/ekyc_question_injector.h question/ekyc_question_injector.cpp
    question/ui/answer_question_state.h question/ui/answer_question_state.cpp
    question/ui/answer_question_notifier.h question/ui/answer_question_notifier.cpp
    question/navigation/answer_question_navigator.h question/navigation/answer_question_navigator.cpp
    question/ui/answer_option_box.h question/ui/answer_option_box.cpp
    question/ui/answer_question_screen.h question/ui/answer_question_screen.cpp
    question/ui/hint_identify_question.h question/ui/hint_identify_question.cpp
    question/ui/ekyc_animation_circle.h question/ui/ekyc_animation_circle.cpp
    question/ekyc_question_pages.h question/ekyc_question_pages.cpp
    benefit_investment/navigation/benefit_investment_navigator.h benefit_investment/navigation/benefit_investment_navigator.cpp
    benefit_investment/ui/benefit_investment_change_notifier.h benefit_investment/ui/benefit_investment_change_notifier.cpp
    benefit_investment/ui/ekyc_confirm_before_dialog.h benefit_investment/ui/ekyc_confirm_before_dialog.cpp
    benefit_investment/ui/benefit_investment_screen.h benefit_investment/ui/benefit_investment_screen.cpp
    card_stock/data/campaign_reward_stock.h
    card_stock/navigation/choose_card_stock_navigator.h card_stock/navigation/choose_card_stock_navigator.cpp
    card_stock/ui/choose_card_stock_notifier.h card_stock/ui/choose_card_stock_notifier.cpp
    card_stock/ui/flip_stock_card.h card_stock/ui/flip_stock_card.cpp
    card_stock/ui/choose_card_stock_screen.h card_stock/ui/choose_card_stock_screen.cpp
    data/campaigns_response.h data/campaigns_response.cpp
    data/invitation.h data/invitation.cpp
    data/referral_stats.h data/referral_stats.cpp
    data/ekyc_promotion_api_service.h data/ekyc_promotion_api_service.cpp
    data/ekyc_campaign_repository.h data/ekyc_campaign_repository.cpp
    domain/ekyc_campaign_use_cases.h)
list(APPEND TOVRA_PART_DEPS tovra_feature_promotion Qt6::Svg)
