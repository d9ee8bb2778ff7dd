# The editors run on the shot-log tests' production and, for the windows a document opens, on the
# application tests' fixture with a home and configuration folder of their own.
target_sources(${corvina_area_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app/AppTestSupport.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/shotlog/ShotLogTestSupport.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/linedscript/FakeShotWindow.cpp)
target_include_directories(${corvina_area_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app
                           ${CMAKE_CURRENT_SOURCE_DIR}/shotlog ${CMAKE_CURRENT_SOURCE_DIR}/linedscript)
set(editors_test_home ${CMAKE_CURRENT_BINARY_DIR}/editors-test-home)
file(MAKE_DIRECTORY ${editors_test_home})
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${corvina_area_target} PRIVATE Qt6::Test)
gtest_discover_tests(${corvina_area_target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;${CORVINA_TEST_SANITIZER_ENV};HOME=${editors_test_home};XDG_CONFIG_HOME=${editors_test_home}/.config")
