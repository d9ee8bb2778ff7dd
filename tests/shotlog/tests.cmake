# The shot window's tables, fields and dialogs run on the lined script's stand-in shot window.
target_sources(${corvina_area_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/linedscript/FakeShotWindow.cpp)
target_include_directories(${corvina_area_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/linedscript)
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${corvina_area_target} PRIVATE Qt6::Test)
gtest_discover_tests(${corvina_area_target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${CORVINA_TEST_SANITIZER_ENV}")
