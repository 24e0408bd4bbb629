# Money: banks and the user's bank accounts, deposit orders through the payment-gateway
# stand-in, withdrawals confirmed by the e-mail code, dividends and rights with their windows.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_money.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_money.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_money_routes.cpp)
