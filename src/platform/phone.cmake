list(APPEND TOVRA_PART_SOURCES phone/phone_verification.cpp phone/phone_verification.h)
