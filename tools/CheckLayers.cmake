# Fails when a file of one layer includes a header the layer may not reach:
#   corvina_core   only QtCore's side of Qt (no QtNetwork either), and of the print and window folders
#                  only the headers that belong to the core itself (the page fitting of revisions/, say);
#   corvina_services QtCore and QtNetwork, and no print or window folder;
#   corvina_print  no widget module of Qt, and of the window folders only headers of the core.
# Run by CTest as `cmake -DLAYERS=<file> -P CheckLayers.cmake`; LAYERS sets SOURCE_DIR, QT_INCLUDE_ROOT,
# CORE_SOURCES, SERVICES_SOURCES and PRINT_SOURCES (written by tests/CMakeLists.txt from the libraries' own source lists).
cmake_minimum_required(VERSION 3.25)
include(${LAYERS})

set(services_forbidden_modules QtGui QtWidgets QtPrintSupport QtPdf QtPdfWidgets QtMultimedia QtMultimediaWidgets
    QtOpenGL QtOpenGLWidgets QtSvg QtSvgWidgets QtQuick QtQml)
set(core_forbidden_modules ${services_forbidden_modules} QtNetwork)
set(print_forbidden_modules QtWidgets QtPdfWidgets QtMultimediaWidgets QtOpenGLWidgets QtSvgWidgets)
set(window_folders app revisions linedscript shotlog editors shootdays media platform/widgets)
set(print_folders reports platform/print)

# Which Qt module a bare header such as <QWidget> belongs to: the module folder that holds it.
file(GLOB core_headers RELATIVE ${QT_INCLUDE_ROOT}/QtCore ${QT_INCLUDE_ROOT}/QtCore/*)
foreach(name IN LISTS core_headers)
    set(in_qtcore_${name} TRUE)
endforeach()
foreach(module IN LISTS core_forbidden_modules)
    file(GLOB names RELATIVE ${QT_INCLUDE_ROOT}/${module} ${QT_INCLUDE_ROOT}/${module}/*)
    foreach(name IN LISTS names)
        if(NOT in_qtcore_${name})
            set(module_of_${name} ${module})
        endif()
    endforeach()
endforeach()

set(faults)
function(check_layer layer sources forbidden_modules forbidden_folders allowed_sources)
    foreach(path IN LISTS sources)
        if(NOT path MATCHES "\\.(cpp|h)$" OR NOT EXISTS ${path})
            continue()
        endif()
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${path})
        file(STRINGS ${path} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line IN LISTS lines)
            if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
                continue()
            endif()
            set(quote ${CMAKE_MATCH_1})
            set(header ${CMAKE_MATCH_2})
            set(module "")
            if(quote STREQUAL "<" AND header MATCHES "^(Qt[A-Za-z]+)/")
                set(module ${CMAKE_MATCH_1})
            elseif(quote STREQUAL "<" AND DEFINED module_of_${header})
                set(module ${module_of_${header}})
            endif()
            if(module AND module IN_LIST forbidden_modules)
                list(APPEND faults "${shown}: includes <${header}> of ${module}, which ${layer} may not use")
            endif()
            if(quote STREQUAL "\"" AND "${SOURCE_DIR}/src/${header}" IN_LIST allowed_sources)
                continue()
            endif()
            if(quote STREQUAL "\"" OR header MATCHES "^ui_")
                foreach(folder IN LISTS forbidden_folders)
                    if(header MATCHES "^${folder}/" OR header MATCHES "^ui_")
                        list(APPEND faults "${shown}: includes \"${header}\", which ${layer} may not reach")
                        break()
                    endif()
                endforeach()
            endif()
        endforeach()
    endforeach()
    set(faults ${faults} PARENT_SCOPE)
endfunction()

check_layer(corvina_core "${CORE_SOURCES}" "${core_forbidden_modules}" "${window_folders};${print_folders};sync/services"
            "${CORE_SOURCES}")
check_layer(corvina_services "${SERVICES_SOURCES}" "${services_forbidden_modules}"
            "${window_folders};${print_folders}" "${CORE_SOURCES};${SERVICES_SOURCES}")
check_layer(corvina_print "${PRINT_SOURCES}" "${print_forbidden_modules}" "${window_folders}" "${CORE_SOURCES}")

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Layer check failed:\n  ${text}")
endif()
list(LENGTH CORE_SOURCES core_count)
list(LENGTH SERVICES_SOURCES services_count)
list(LENGTH PRINT_SOURCES print_count)
message(STATUS "Layer check: ${core_count} core, ${services_count} services and ${print_count} print files include "
               "only what their layer may use")
