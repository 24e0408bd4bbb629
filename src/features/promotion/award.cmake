list(APPEND TOVRA_PART_SOURCES
    award/data/award.h award/data/award.cpp
    award/data/award_api_service.h award/data/award_api_service.cpp)
list(APPEND TOVRA_PART_DEPS tovra_platform QCoro6::Core)
