# The platform's tests run headless; the window tests wait for windows with QtTest.
gtest_discover_tests(${corvina_area_target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${CORVINA_TEST_SANITIZER_ENV}")
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${corvina_area_target} PRIVATE Qt6::Test)
