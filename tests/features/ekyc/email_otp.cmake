list(APPEND TOVRA_PART_SOURCES email_otp_test.cpp email_otp_sandbox_test.cpp email_otp_fakes.h)
