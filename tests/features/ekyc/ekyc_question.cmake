list(APPEND TOVRA_PART_SOURCES ekyc_question_test.cpp)
