# The media windows run on the application tests' fixture (a document opened as the File menu
# opens it) with a home and configuration folder of their own.
target_sources(${corvina_area_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app/AppTestSupport.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/app/AppTestSupport.h)
target_include_directories(${corvina_area_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app)
set(media_test_home ${CMAKE_CURRENT_BINARY_DIR}/media-test-home)
file(MAKE_DIRECTORY ${media_test_home})
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${corvina_area_target} PRIVATE Qt6::Test)
gtest_discover_tests(${corvina_area_target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;${CORVINA_TEST_SANITIZER_ENV};HOME=${media_test_home};XDG_CONFIG_HOME=${media_test_home}/.config")
