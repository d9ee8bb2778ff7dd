# The unit management window tests drive the real application (its menu opens the window), so they
# share the application tests' fixture and run with a home and configuration folder of their own.
target_sources(${corvina_area_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app/AppTestSupport.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/app/AppTestSupport.h)
target_include_directories(${corvina_area_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app)
set(units_test_home ${CMAKE_CURRENT_BINARY_DIR}/units-test-home)
file(MAKE_DIRECTORY ${units_test_home})
gtest_discover_tests(${corvina_area_target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;${CORVINA_TEST_SANITIZER_ENV};HOME=${units_test_home};XDG_CONFIG_HOME=${units_test_home}/.config")
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${corvina_area_target} PRIVATE Qt6::Test)
