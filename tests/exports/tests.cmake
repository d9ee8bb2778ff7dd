# The XML writers' test also writes the services' request envelopes.
target_link_libraries(${corvina_area_target} PRIVATE corvina_services)
gtest_discover_tests(${corvina_area_target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${CORVINA_TEST_SANITIZER_ENV}")
