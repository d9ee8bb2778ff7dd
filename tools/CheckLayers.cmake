# Fails when a file of src/ includes what its layer or its folder may not reach, and names the file.
#
# Every folder of src/ belongs to one layer (src/CMakeLists.txt's folder lists); a folder's
# subfolders belong to it too, unless a layer lists them themselves (sync/ is core, sync/services/
# the services). A layer may include its own folders and those of the layers it stands on:
#   core      nothing but the core, and of Qt only QtCore's side (no QtNetwork either);
#   services  the core, and of Qt QtCore and QtNetwork;
#   print     the core, and no widget module of Qt;
#   windows   every layer. The headers Qt makes from the layouts (ui_*.h) belong to the windows.
# Beside the layers, the folder rules (the table further down) keep single folders from what their
# layer would allow.
#
# Run by CTest as `cmake -DLAYERS=<file> -P CheckLayers.cmake`; LAYERS sets SOURCE_DIR,
# QT_INCLUDE_ROOT and the folder lists CORE_FOLDERS, SERVICES_FOLDERS, PRINT_FOLDERS and
# WINDOW_FOLDERS (written by tests/CMakeLists.txt from src/CMakeLists.txt's lists).
cmake_minimum_required(VERSION 3.25)
include(${LAYERS})

set(layers core services print windows)
set(core_folders ${CORE_FOLDERS})
set(services_folders ${SERVICES_FOLDERS})
set(print_folders ${PRINT_FOLDERS})
set(windows_folders ${WINDOW_FOLDERS})
set(core_reaches core)
set(services_reaches core services)
set(print_reaches core print)
set(windows_reaches core services print windows)
set(services_forbidden_modules QtGui QtWidgets QtPrintSupport QtPdf QtPdfWidgets QtMultimedia QtMultimediaWidgets
    QtOpenGL QtOpenGLWidgets QtSvg QtSvgWidgets QtQuick QtQml)
set(core_forbidden_modules ${services_forbidden_modules} QtNetwork)
set(print_forbidden_modules QtWidgets QtPdfWidgets QtMultimediaWidgets QtOpenGLWidgets QtSvgWidgets)
set(windows_forbidden_modules)

set(faults)

# The layer of each listed folder; a folder listed twice is a fault.
set(listed_folders)
foreach(layer IN LISTS layers)
    foreach(folder IN LISTS ${layer}_folders)
        if(DEFINED layer_of_${folder})
            list(APPEND faults "src/${folder}/ is listed for both ${layer_of_${folder}} and ${layer}")
        endif()
        set(layer_of_${folder} ${layer})
        list(APPEND listed_folders ${folder})
    endforeach()
endforeach()

# The layer a path under src/ belongs to: that of the longest listed folder holding it, or none.
function(layer_of_path path out)
    set(found "")
    set(found_length 0)
    foreach(folder IN LISTS listed_folders)
        string(LENGTH "${folder}" length)
        if(length GREATER found_length)
            string(FIND "${path}" "${folder}/" at)
            if(at EQUAL 0)
                set(found ${layer_of_${folder}})
                set(found_length ${length})
            endif()
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# ---- The folder rules -------------------------------------------------------------------------
# forbid(FOLDER OTHER...): no file of FOLDER (or of its subfolders) includes anything of the OTHER
# folders (or of their subfolders). FOLDER itself among the OTHERs is passed over, so one list can
# serve every folder of a group; a folder may have any number of rules.
set(rule_folders)
function(forbid folder)
    set(others ${forbidden_from_${folder}})
    foreach(other IN LISTS ARGN)
        if(NOT other STREQUAL folder)
            list(APPEND others ${other})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES others)
    set(forbidden_from_${folder} ${others} PARENT_SCOPE)
    set(rules ${rule_folders})
    list(APPEND rules ${folder})
    list(REMOVE_DUPLICATES rules)
    set(rule_folders ${rules} PARENT_SCOPE)
endfunction()

# The top folders of src/.
file(GLOB top_entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*)
set(top_folders)
foreach(entry IN LISTS top_entries)
    if(IS_DIRECTORY ${SOURCE_DIR}/src/${entry})
        list(APPEND top_folders ${entry})
    endif()
endforeach()

# The platform, our stand-ins for the desktop's own libraries, is the ground floor: it includes
# nothing of src/ outside platform/.
set(outside_platform ${top_folders})
list(REMOVE_ITEM outside_platform platform)
forbid(platform ${outside_platform})

# The windows stand on three floors: app/, the document shell that makes every window, over the
# window folders, over ui/, the plumbing they share (alerts, the command guard, shared tables and
# views, the document's and the application's delegates). A window folder includes neither app/ nor
# another window folder, but for the shot window holding the lined-script pane (shotlog/ may include
# linedscript/); ui/ includes neither a window folder nor app/.
# The window folders are the windows layer's folders but app/, ui/ and the platform's.
set(window_folders ${windows_folders})
list(FILTER window_folders EXCLUDE REGEX "^(app|ui|platform)(/|$)")
foreach(folder IN LISTS window_folders)
    set(others ${window_folders})
    if(folder STREQUAL "shotlog")
        list(REMOVE_ITEM others linedscript)
    endif()
    forbid(${folder} app ${others})
endforeach()
forbid(ui app ${window_folders})

# ---- The check --------------------------------------------------------------------------------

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

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
list(SORT sources)
set(checked 0)
foreach(path IN LISTS sources)
    layer_of_path(${path} layer)
    if(NOT layer AND path MATCHES "/")
        list(APPEND faults "src/${path}: its folder belongs to no layer (src/CMakeLists.txt lists each folder once)")
    endif()
    set(rules)
    foreach(folder IN LISTS rule_folders)
        string(FIND "${path}" "${folder}/" at)
        if(at EQUAL 0)
            list(APPEND rules ${folder})
        endif()
    endforeach()
    if(NOT layer AND NOT rules)
        continue()
    endif()
    math(EXPR checked "${checked} + 1")
    set(shown src/${path})
    file(STRINGS ${SOURCE_DIR}/src/${path} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
            continue()
        endif()
        set(quote ${CMAKE_MATCH_1})
        set(header ${CMAKE_MATCH_2})

        # The layer's Qt modules.
        if(layer)
            set(module "")
            if(quote STREQUAL "<" AND header MATCHES "^(Qt[A-Za-z]+)/")
                set(module ${CMAKE_MATCH_1})
            elseif(quote STREQUAL "<" AND DEFINED module_of_${header})
                set(module ${module_of_${header}})
            endif()
            if(module AND module IN_LIST ${layer}_forbidden_modules)
                list(APPEND faults "${shown}: includes <${header}> of ${module}, which the ${layer} layer may not use")
            endif()
        endif()

        # The layers it may reach.
        if(layer AND (quote STREQUAL "\"" OR header MATCHES "^ui_"))
            if(header MATCHES "^ui_")
                set(header_layer windows)
            elseif(DEFINED header_layer_${header})
                set(header_layer ${header_layer_${header}})
            else()
                layer_of_path(${header} header_layer)
                set(header_layer_${header} "${header_layer}")
            endif()
            if(header_layer AND NOT header_layer IN_LIST ${layer}_reaches)
                list(APPEND faults
                     "${shown}: includes \"${header}\" of the ${header_layer} layer, which the ${layer} layer may not reach")
            endif()
        endif()

        # The folder rules.
        if(quote STREQUAL "\"")
            foreach(folder IN LISTS rules)
                foreach(other IN LISTS forbidden_from_${folder})
                    string(FIND "${header}" "${other}/" at)
                    if(at EQUAL 0)
                        list(APPEND faults "${shown}: includes \"${header}\", and ${folder}/ may not include ${other}/")
                    endif()
                endforeach()
            endforeach()
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Layer check failed:\n  ${text}")
endif()
message(STATUS "Layer check: ${checked} files of src/ include only what their layer and folder may reach")
