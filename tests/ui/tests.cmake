# The floor under the windows is tried on the application tests' fixture (a document opened as the
# File menu opens it, the preference editors' lists), with a home and configuration folder of its own.
target_sources(${corvina_area_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app/AppTestSupport.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/app/AppTestSupport.h
               ${CMAKE_CURRENT_SOURCE_DIR}/app/PreferenceEditorsTestSupport.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/app/PreferenceEditorsTestSupport.h)
target_include_directories(${corvina_area_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app)
corvina_path_definitions(${corvina_area_target} CORVINA_BINARY_DIR="${CMAKE_BINARY_DIR}")
set(ui_test_home ${CMAKE_CURRENT_BINARY_DIR}/ui-test-home)
file(MAKE_DIRECTORY ${ui_test_home})
gtest_discover_tests(${corvina_area_target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;${CORVINA_TEST_SANITIZER_ENV};HOME=${ui_test_home};XDG_CONFIG_HOME=${ui_test_home}/.config")
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${corvina_area_target} PRIVATE Qt6::Test)
