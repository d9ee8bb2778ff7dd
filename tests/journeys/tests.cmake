# The journeys drive the real application from its production window, through the shoot-days
# window's fixture, so they share the application tests' support and run with a home and
# configuration folder of their own.
target_sources(${corvina_area_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app/AppTestSupport.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/app/AppTestSupport.h
               ${CMAKE_CURRENT_SOURCE_DIR}/shootdays/ShootDaysTestSupport.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/shootdays/ShootDaysTestSupport.h)
target_include_directories(${corvina_area_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app
                           ${CMAKE_CURRENT_SOURCE_DIR}/shootdays)
set(journeys_test_home ${CMAKE_CURRENT_BINARY_DIR}/journeys-test-home)
file(MAKE_DIRECTORY ${journeys_test_home})
gtest_discover_tests(${corvina_area_target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;${CORVINA_TEST_SANITIZER_ENV};HOME=${journeys_test_home};XDG_CONFIG_HOME=${journeys_test_home}/.config")
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${corvina_area_target} PRIVATE Qt6::Test)
