# The application's tests run headless, with a home and configuration folder of their own (each
# test also makes a fresh one); the desktop test installs the build into a temporary prefix.
set(app_test_home ${CMAKE_CURRENT_BINARY_DIR}/app-test-home)
file(MAKE_DIRECTORY ${app_test_home})
corvina_path_definitions(${corvina_area_target}
    CORVINA_BINARY_DIR="${CMAKE_BINARY_DIR}" CORVINA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    CORVINA_CMAKE_COMMAND="${CMAKE_COMMAND}")
gtest_discover_tests(${corvina_area_target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;${CORVINA_TEST_SANITIZER_ENV};HOME=${app_test_home};XDG_CONFIG_HOME=${app_test_home}/.config")
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${corvina_area_target} PRIVATE Qt6::Test corvina_test_peer)
