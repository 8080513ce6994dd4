# One benchmark executable per source, named like the tests: bench/core/bench_X.cpp -> core_bench_X
# (pelvo_core only), bench/gui/bench_X.cpp -> gui_bench_X (the real windows, offscreen). They are Qt Test
# programs made of QBENCHMARK loops; they are built with everything else but never registered with CTest.
# pelvo_procbench times whole runs of the program, and pelvo_baseline is what it compares them with.
# `cmake --build <dir> --target pelvo_benchmarks` builds them all; bench/run.sh builds and runs them.

file(GLOB PELVO_BENCHDATA_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/support/*.cpp ${CMAKE_CURRENT_LIST_DIR}/support/*.h)
add_library(pelvo_benchdata STATIC ${PELVO_BENCHDATA_SOURCES})
target_include_directories(pelvo_benchdata PUBLIC ${CMAKE_CURRENT_LIST_DIR}/support)
target_link_libraries(pelvo_benchdata PUBLIC pelvo_core Qt6::Core)
target_compile_options(pelvo_benchdata PRIVATE ${PELVO_WARNINGS})
target_compile_definitions(pelvo_benchdata PRIVATE QT_NO_CAST_FROM_ASCII)

add_custom_target(pelvo_benchmarks)

function(pelvo_add_benchmark source)
  get_filename_component(name ${source} NAME_WE)
  get_filename_component(dir ${source} DIRECTORY)
  get_filename_component(kind ${dir} NAME)
  set(target ${kind}_${name})
  add_executable(${target} ${source})
  target_compile_options(${target} PRIVATE ${PELVO_WARNINGS})
  if(kind STREQUAL "core")
    target_link_libraries(${target} PRIVATE pelvo_core pelvo_benchdata Qt6::Test)
  else()
    target_link_libraries(${target} PRIVATE pelvo_testsupport pelvo_benchdata)
  endif()
  add_dependencies(pelvo_benchmarks ${target})
endfunction()

file(GLOB PELVO_BENCHMARKS CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/core/bench_*.cpp ${CMAKE_CURRENT_LIST_DIR}/gui/bench_*.cpp)
foreach(b ${PELVO_BENCHMARKS})
  pelvo_add_benchmark(${b})
endforeach()

# The comparison program of the whole-process timings: Qt Widgets and QScintilla only, none of ours.
add_executable(pelvo_baseline ${CMAKE_CURRENT_LIST_DIR}/baseline/baseline.cpp)
target_include_directories(pelvo_baseline PRIVATE ${QSCINTILLA_INCLUDE})
target_link_libraries(pelvo_baseline PRIVATE Qt6::Widgets ${QSCINTILLA_LIB})
target_compile_options(pelvo_baseline PRIVATE ${PELVO_WARNINGS})
target_compile_definitions(pelvo_baseline PRIVATE QT_NO_CAST_FROM_ASCII)
add_dependencies(pelvo_benchmarks pelvo_baseline)

# Whole-process timings: starts the program (a copy of it, see procbench.cpp) in throwaway data folders;
# with --compare, turn about with the baseline.
add_executable(pelvo_procbench ${CMAKE_CURRENT_LIST_DIR}/process/procbench.cpp)
target_link_libraries(pelvo_procbench PRIVATE pelvo_core pelvo_benchdata)
target_compile_options(pelvo_procbench PRIVATE ${PELVO_WARNINGS})
if(TARGET html-pelvo)
  target_compile_definitions(pelvo_procbench PRIVATE PELVO_BENCH_PROGRAM="$<TARGET_FILE:html-pelvo>")
  add_dependencies(pelvo_procbench html-pelvo)
endif()
target_compile_definitions(pelvo_procbench PRIVATE PELVO_BENCH_BASELINE="$<TARGET_FILE:pelvo_baseline>")
add_dependencies(pelvo_procbench pelvo_baseline)
add_dependencies(pelvo_benchmarks pelvo_procbench)

