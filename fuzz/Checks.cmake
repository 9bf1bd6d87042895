# The fuzz targets' checks as a library: the fuzzers link it, and the
# hardening tests replay the seed corpus and hostile files through it.
add_library(grafok_checks STATIC
    ${CMAKE_CURRENT_LIST_DIR}/Checks.cpp ${CMAKE_CURRENT_LIST_DIR}/Checks.h
    ${CMAKE_CURRENT_LIST_DIR}/PasteCheck.cpp ${CMAKE_CURRENT_LIST_DIR}/GraphCheck.cpp)
target_include_directories(grafok_checks PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(grafok_checks PUBLIC grafok_core)
set_target_properties(grafok_checks PROPERTIES AUTOMOC OFF AUTOUIC OFF)

# The readers of other tools' formats, apart: only they need grafok_formats.
add_library(grafok_format_checks STATIC
    ${CMAKE_CURRENT_LIST_DIR}/FormatCheck.cpp ${CMAKE_CURRENT_LIST_DIR}/FormatCheck.h)
target_include_directories(grafok_format_checks PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(grafok_format_checks PUBLIC grafok_formats)
set_target_properties(grafok_format_checks PROPERTIES AUTOMOC OFF AUTOUIC OFF)

# The algorithms' check, apart: only it needs grafok_algorithms.
add_library(grafok_algorithm_checks STATIC
    ${CMAKE_CURRENT_LIST_DIR}/AlgorithmCheck.cpp ${CMAKE_CURRENT_LIST_DIR}/AlgorithmCheck.h)
target_include_directories(grafok_algorithm_checks PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(grafok_algorithm_checks PUBLIC grafok_algorithms)
set_target_properties(grafok_algorithm_checks PROPERTIES AUTOMOC OFF AUTOUIC OFF)
