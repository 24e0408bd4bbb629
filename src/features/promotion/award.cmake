list(APPEND TOVRA_PART_SOURCES
    award/award.h award/award.cpp
    award/award_api_service.h award/award_api_service.cpp)
list(APPEND TOVRA_PART_DEPS tovra_platform QCoro6::Core)
