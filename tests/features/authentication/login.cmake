list(APPEND TOVRA_PART_SOURCES login_fakes.h login_test.cpp login_sandbox_test.cpp)
list(APPEND TOVRA_PART_DEPS Qt6::Test)
