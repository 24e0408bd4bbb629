# Shared rules for every target of the project: warnings, Qt defines, precompiled headers.

set(TOVRA_QT_DEFINES
    QT_NO_KEYWORDS
    QT_NO_FOREACH
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_DISABLE_DEPRECATED_BEFORE=0x060400
    QT_NO_CAST_FROM_BYTEARRAY)

set(TOVRA_PCH_HEADERS
    <QByteArray> <QDateTime> <QHash> <QList> <QMap> <QObject> <QPointer> <QString> <QStringList>
    <QVariant> <QCoroTask> <nlohmann/json.hpp>
    <algorithm> <chrono> <functional> <map> <memory> <optional> <string> <unordered_map> <utility>
    <variant> <vector>)

set(TOVRA_PCH_WIDGET_HEADERS <QWidget> <QLabel> <QPainter> <QBoxLayout> <QPushButton> <QTimer>)

function(tovra_apply_defaults target)
    target_compile_definitions(${target} PRIVATE ${TOVRA_QT_DEFINES})
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers
        # GCC 12 flags coroutine frames of templates instantiated with file-local types
        # when they come from an included file, as in unity builds.
        -Wno-subobject-linkage)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# Adds to the list named <into> the moc output of <header>, if it declares a meta-object, in
# batch <group>.
function(tovra_moc_header target header group into)
    file(STRINGS ${header} meta REGEX "^[ \t]*Q_(OBJECT|GADGET|NAMESPACE)")
    if(meta)
        set(moc)
        qt6_wrap_cpp(moc ${header} TARGET ${target})
        set_source_files_properties(${moc} PROPERTIES UNITY_GROUP ${target}_${group})
        set(${into} ${${into}} ${moc} PARENT_SCOPE)
    endif()
endfunction()

# In a unity build a library's moc output is compiled in the batch of the source beside its header,
# which has read the header already: AUTOMOC's one unit per library reads every such header again.
# A library with a QObject in a source keeps AUTOMOC, which would take the batches' moc includes
# for its own. Runs at the end of the target's folder, after its parts have added their sources.
function(tovra_moc_in_batches target)
    get_target_property(batch ${target} UNITY_BUILD_BATCH_SIZE)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(listed ${target} SOURCES)
    set(sources)
    foreach(source ${listed})
        if(source MATCHES "\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir})
        if(source MATCHES "\\.cpp$" AND EXISTS ${source})
            file(STRINGS ${source} meta REGEX "^[ \t]*Q_(OBJECT|GADGET|NAMESPACE)")
            if(meta)
                return()
            endif()
        endif()
        list(APPEND sources ${source})
    endforeach()
    set(index 0)
    set(group 0)
    set(mocs)
    set(taken)
    foreach(source ${sources})
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        math(EXPR group "${index} / ${batch}")
        set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${target}_${group})
        math(EXPR index "${index} + 1")
        cmake_path(REPLACE_EXTENSION source .h OUTPUT_VARIABLE header)
        if(EXISTS ${header})
            tovra_moc_header(${target} ${header} ${group} mocs)
            list(APPEND taken ${header})
        endif()
    endforeach()
    # A header without a source of its name joins the last batch.
    foreach(source ${sources})
        if(NOT source MATCHES "\\.h$" OR source IN_LIST taken OR NOT EXISTS ${source})
            continue()
        endif()
        tovra_moc_header(${target} ${source} ${group} mocs)
    endforeach()
    target_sources(${target} PRIVATE ${mocs})
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP AUTOMOC OFF)
endfunction()

# tovra_add_library(<name> [WIDGETS] SOURCES <files...> DEPS <targets...>)
# WIDGETS: the library takes the features' precompiled header, with the widget headers; it must
# use the Qt modules the features use (widgets, network), whose definitions the header was built
# with. The others share one without them.
function(tovra_add_library name)
    cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    tovra_apply_defaults(${name})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(ARG_WIDGETS)
        target_precompile_headers(${name} REUSE_FROM tovra_feature_pch)
    else()
        target_precompile_headers(${name} REUSE_FROM tovra_pch)
    endif()
    if(CMAKE_UNITY_BUILD)
        # A deferred call reads its arguments when it runs: pass the name itself.
        cmake_language(EVAL CODE "cmake_language(DEFER CALL tovra_moc_in_batches [[${name}]])")
    endif()
endfunction()

# tovra_add_module(<name> FOR <owner> PATH_DEFINE <macro> SOURCES <files...> DEPS <targets...>)
# A library loaded at its first use rather than at start-up: built with <owner>, which finds it
# through the compile definition <macro> (its path).
function(tovra_add_module name)
    cmake_parse_arguments(ARG "" "FOR;PATH_DEFINE" "SOURCES;DEPS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    tovra_apply_defaults(${name})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    add_dependencies(${ARG_FOR} ${name})
    target_compile_definitions(${ARG_FOR} PRIVATE ${ARG_PATH_DEFINE}="$<TARGET_FILE:${name}>")
endfunction()

# Test programs and benchmarks keep their QObjects in .cpp files, so moc's unit of headers is
# nearly always empty: loading the precompiled header for it costs more than its few headers.
function(tovra_moc_without_pch name)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${name} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# tovra_add_test(<name> SOURCES <files...> DEPS <targets...>)
# One executable per library; each gtest case becomes one CTest test, run without a display.
function(tovra_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    tovra_apply_defaults(${name})
    target_link_libraries(${name} PRIVATE tovra_test_support ${ARG_DEPS})
    target_precompile_headers(${name} REUSE_FROM tovra_test_pch)
    tovra_moc_without_pch(${name})
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        DISCOVERY_TIMEOUT 60
        # Each property takes one value: the discovery splits a list into properties of their
        # own. OpenMP reads its thread limit when the test program loads Tesseract, before
        # main; a team for every core spins against the other tests of a parallel run.
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                   ENVIRONMENT_MODIFICATION "OMP_THREAD_LIMIT=set:1"
                   TIMEOUT 120)
endfunction()

# tovra_add_benchmark(<name> SOURCES <files...> DEPS <targets...>)
function(tovra_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    tovra_apply_defaults(${name})
    target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_DEPS})
    # The precompiled header without widgets: every benchmark has at least its Qt module.
    target_precompile_headers(${name} REUSE_FROM tovra_pch)
    tovra_moc_without_pch(${name})
endfunction()

# tovra_add_pch_anchor(<name> HEADERS <headers...> DEPS <targets...>)
# A library of one empty unit that builds a precompiled header for others to reuse. A user must
# have the macros the anchor's DEPS define, with the same values, or GCC refuses the header.
# The unit holds nothing for moc, so the anchor skips it.
function(tovra_add_pch_anchor name)
    cmake_parse_arguments(ARG "" "" "HEADERS;DEPS" ${ARGN})
    add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    tovra_apply_defaults(${name})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# Libraries without widgets share one precompiled header built with the same flags: one per
# library would be built again for each (some 160 MB apiece) and change nothing.
tovra_add_pch_anchor(tovra_pch
    HEADERS ${TOVRA_PCH_HEADERS}
    DEPS Qt6::Core QCoro6::Core nlohmann_json::nlohmann_json)

# The features and the libraries of widgets share one precompiled header with the widget headers.
tovra_add_pch_anchor(tovra_feature_pch
    HEADERS ${TOVRA_PCH_HEADERS} ${TOVRA_PCH_WIDGET_HEADERS}
    DEPS Qt6::Widgets Qt6::Network QCoro6::Core nlohmann_json::nlohmann_json)

# The test programs share one precompiled header with gtest: one per program was built again
# for each. It takes the Qt modules every test program has (the test support's) but not QtTest,
# whose build folder definition differs from program to program.
if(TOVRA_BUILD_TESTS)
    tovra_add_pch_anchor(tovra_test_pch
        HEADERS ${TOVRA_PCH_HEADERS} <gtest/gtest.h>
        DEPS Qt6::Widgets Qt6::Network QCoro6::Core nlohmann_json::nlohmann_json GTest::gtest)
endif()

# tovra_add_feature(<folder> [WIDGETS] SOURCES <files...> DEPS <targets...>) -> tovra_feature_<folder>
# WIDGETS: the library has screens or controls and links Qt Widgets; without it the library holds
# none (scripts/check_features refuses one of its files that reaches a Qt Widgets header). Both
# take the features' precompiled header: the frame's navigation they link brings the widget
# module's definitions, which the header was built with.
function(tovra_add_feature name)
    cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;DEPS" ${ARGN})
    set(target tovra_feature_${name})
    add_library(${target} STATIC ${ARG_SOURCES})
    tovra_apply_defaults(${target})
    target_link_libraries(${target} PUBLIC tovra_core Qt6::Network ${ARG_DEPS})
    if(ARG_WIDGETS)
        target_link_libraries(${target} PUBLIC Qt6::Widgets)
    endif()
    target_precompile_headers(${target} REUSE_FROM tovra_feature_pch)
    if(CMAKE_UNITY_BUILD)
        # A deferred call reads its arguments when it runs: pass the name itself.
        cmake_language(EVAL CODE "cmake_language(DEFER CALL tovra_moc_in_batches [[${target}]])")
    endif()
endfunction()

# tovra_include_parts(): a folder whose areas are written apart keeps one source list per
# area in <area>.cmake files; each appends to TOVRA_PART_SOURCES and TOVRA_PART_DEPS.
macro(tovra_include_parts)
    set(TOVRA_PART_SOURCES)
    set(TOVRA_PART_DEPS)
    file(GLOB tovra_part_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
    foreach(tovra_part_file ${tovra_part_files})
        include(${tovra_part_file})
    endforeach()
endmacro()
