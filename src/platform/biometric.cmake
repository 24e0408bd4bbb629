list(APPEND TOVRA_PART_SOURCES
        biometric/biometric_helper.cpp biometric/biometric_helper.h
        biometric/local_authentication.h)
