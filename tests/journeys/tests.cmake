# The journeys drive the whole program headless, each with a home folder of its own; their
# screenshots go to screenshots/journeys/. Some reach the reports through the application tests'
# and the shoot-days window's fixtures.
target_sources(${corvina_area_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app/AppTestSupport.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/app/AppTestSupport.h
               ${CMAKE_CURRENT_SOURCE_DIR}/shootdays/ShootDaysTestSupport.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/shootdays/ShootDaysTestSupport.h)
target_include_directories(${corvina_area_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app
                           ${CMAKE_CURRENT_SOURCE_DIR}/shootdays)
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${corvina_area_target} PRIVATE Qt6::Test corvina_test_peer)
set(journey_home ${CMAKE_CURRENT_BINARY_DIR}/journey-home)
file(MAKE_DIRECTORY ${journey_home})
# Each journey runs twice: on a small laptop's screen (1366 × 768) and on a larger one (1600 × 1000),
# the second named with the suffix "@1600x1000".
foreach(screen IN ITEMS 1366x768 1600x1000)
    if(screen STREQUAL "1366x768")
        set(suffix "")
    else()
        set(suffix "@${screen}")
    endif()
    gtest_discover_tests(${corvina_area_target} DISCOVERY_TIMEOUT 60 TEST_SUFFIX "${suffix}"
        PROPERTIES TIMEOUT 600 ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen:configfile=${corvina_area_dir}/screen-${screen}.json;${CORVINA_TEST_SANITIZER_ENV};HOME=${journey_home};XDG_CONFIG_HOME=${journey_home}/.config")
endforeach()
