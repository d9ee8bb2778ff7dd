# import-summary: runs one import as the program's driver does and prints its result as JSON.
# Built with the program (it is also how the benchmarks and the tests run a whole import).
add_executable(import-summary ${CMAKE_CURRENT_LIST_DIR}/import-summary.cpp)
target_compile_options(import-summary PRIVATE ${CORVINA_WARNINGS})
target_link_libraries(import-summary PRIVATE corvina_core)
if(TARGET test_import)
    add_dependencies(test_import import-summary)
endif()
