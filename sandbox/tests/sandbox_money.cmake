list(APPEND TOVRA_PART_SOURCES
    sandbox_money_books_test.cpp
    sandbox_money_crash_test.cpp)
