# The date tests run twice from one binary, in two time zones, so that a conversion that leans on
# the machine's zone shows up as a difference between the runs.
gtest_discover_tests(${corvina_area_target} TEST_PREFIX "utc." DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TZ=UTC;QT_QPA_PLATFORM=offscreen;${CORVINA_TEST_SANITIZER_ENV}")
gtest_discover_tests(${corvina_area_target} TEST_PREFIX "tokyo." DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TZ=Asia/Tokyo;QT_QPA_PLATFORM=offscreen;${CORVINA_TEST_SANITIZER_ENV}")
