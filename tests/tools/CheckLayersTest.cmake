# tools/CheckLayers.cmake run on small made-up source trees: a clean tree passes, and each kind of
# include the layer and folder rules forbid fails the check with the offending file named.
# Run by CTest as `cmake -DCHECK=<CheckLayers.cmake> -DQT_INCLUDE_ROOT=<dir> -DWORK=<dir> -P CheckLayersTest.cmake`.
cmake_minimum_required(VERSION 3.25)

# The tree every case starts from: one file in each layer's folder, each including only what it may.
set(base_files
    "src/store/Record.h" "#include <QString>"
    "src/platform/core/Names.h" "#include \"platform/core/Other.h\""
    "src/platform/core/Other.h" "#include <QtGlobal>"
    "src/sync/Merge.cpp" "#include \"store/Record.h\""
    "src/sync/services/Client.cpp" "#include \"sync/Merge.h\"\n#include <QNetworkReply>"
    "src/reports/Page.cpp" "#include \"store/Record.h\"\n#include <QPainter>"
    "src/app/Window.cpp" "#include \"reports/Page.h\"\n#include \"sync/services/Client.h\"\n#include \"ui_Window.h\"\n#include <QWidget>"
    "src/ui/Alert.h" "#include \"reports/Page.h\"\n#include <QWidget>"
    "src/editors/SceneWindow.cpp" "#include \"ui/Alert.h\""
    "src/linedscript/Pane.h" "#include \"ui/Alert.h\""
    "src/shotlog/ShotWindow.cpp" "#include \"linedscript/Pane.h\"\n#include \"ui/Alert.h\""
    "src/main.cpp" "#include \"app/Window.h\"")

set(failures)

# layer_case(NAME [PASSES] [FAULTS fragment...] [FILES path content ...]): the base tree with FILES
# added (or replaced), checked; the check passes, or fails naming every fragment of FAULTS.
function(layer_case name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "PASSES" "" "FAULTS;FILES")
    set(root ${WORK}/${name})
    file(REMOVE_RECURSE ${root})
    set(files ${base_files} ${arg_FILES})
    list(LENGTH files count)
    math(EXPR last "${count} - 1")
    foreach(at RANGE 0 ${last} 2)
        math(EXPR content_at "${at} + 1")
        list(GET files ${at} path)
        list(GET files ${content_at} content)
        file(WRITE ${root}/${path} "${content}\n")
    endforeach()
    file(WRITE ${root}/layers.cmake
         "set(SOURCE_DIR \"${root}\")
set(QT_INCLUDE_ROOT \"${QT_INCLUDE_ROOT}\")
set(CORE_FOLDERS \"store;platform/core;sync\")
set(SERVICES_FOLDERS \"sync/services\")
set(PRINT_FOLDERS \"reports\")
set(WINDOW_FOLDERS \"app;ui;editors;linedscript;shotlog\")
")
    execute_process(COMMAND ${CMAKE_COMMAND} -DLAYERS=${root}/layers.cmake -P ${CHECK} RESULT_VARIABLE result
                    OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")
    if(arg_PASSES)
        if(NOT result EQUAL 0)
            list(APPEND failures "${name}: the check should pass, but said: ${output}")
        endif()
    else()
        if(result EQUAL 0)
            list(APPEND failures "${name}: the check should fail, but passed: ${output}")
        endif()
        foreach(fault IN LISTS arg_FAULTS)
            string(FIND "${output}" "${fault}" found)
            if(found EQUAL -1)
                list(APPEND failures "${name}: the message should say '${fault}', but said: ${output}")
            endif()
        endforeach()
    endif()
    set(failures ${failures} PARENT_SCOPE)
endfunction()

layer_case(clean PASSES)
# The platform is the ground floor: nothing of src/ outside platform/, though its layer is the core's.
layer_case(platform_includes_store
           FAULTS "src/platform/core/Names.cpp: includes \"store/Record.h\", and platform/ may not include store/"
           FILES "src/platform/core/Names.cpp" "#include \"platform/core/Names.h\"\n#include \"store/Record.h\"")
layer_case(platform_includes_a_window
           FAULTS "src/platform/core/Names.h: includes \"app/Window.h\", and platform/ may not include app/"
                  "src/platform/core/Names.h: includes \"app/Window.h\" of the windows layer"
           FILES "src/platform/core/Names.h" "#include \"app/Window.h\"")
# A layer reaches only the layers it stands on; a subfolder listed for a layer is that layer's, and
# the headers made from the layouts are the windows'.
layer_case(core_includes_upwards
           FAULTS "src/store/Record.cpp: includes \"app/Window.h\" of the windows layer, which the core layer may not reach"
                  "src/store/Record.cpp: includes \"reports/Page.h\" of the print layer"
                  "src/sync/Merge.cpp: includes \"sync/services/Client.h\" of the services layer"
                  "src/store/Record.cpp: includes \"ui_Record.h\" of the windows layer"
           FILES "src/store/Record.cpp" "#include \"app/Window.h\"\n#include \"reports/Page.h\"\n#include \"ui_Record.h\""
                 "src/sync/Merge.cpp" "#include \"sync/services/Client.h\"")
layer_case(print_includes_a_window
           FAULTS "src/reports/Page.cpp: includes \"app/Window.h\" of the windows layer, which the print layer may not reach"
           FILES "src/reports/Page.cpp" "#include \"app/Window.h\"")
# The windows' floors: a window folder includes neither app/ nor another window folder (the shot
# window may hold the lined-script pane), and ui/ neither of them.
layer_case(window_folders
           FAULTS "src/editors/SceneWindow.cpp: includes \"app/Window.h\", and editors/ may not include app/"
                  "src/editors/SceneWindow.cpp: includes \"shotlog/ShotWindow.h\", and editors/ may not include shotlog/"
                  "src/linedscript/Pane.cpp: includes \"shotlog/ShotWindow.h\", and linedscript/ may not include shotlog/"
                  "src/ui/Alert.cpp: includes \"editors/SceneWindow.h\", and ui/ may not include editors/"
                  "src/ui/Alert.cpp: includes \"app/Window.h\", and ui/ may not include app/"
           FILES "src/editors/SceneWindow.cpp" "#include \"app/Window.h\"\n#include \"shotlog/ShotWindow.h\""
                 "src/linedscript/Pane.cpp" "#include \"shotlog/ShotWindow.h\""
                 "src/ui/Alert.cpp" "#include \"editors/SceneWindow.h\"\n#include \"app/Window.h\"")
# Each layer's Qt modules, by module folder or by the bare header's module.
layer_case(qt_modules
           FAULTS "src/store/Record.h: includes <QPainter> of QtGui, which the core layer may not use"
                  "src/sync/Merge.cpp: includes <QtNetwork/QNetworkReply> of QtNetwork, which the core layer"
                  "src/reports/Page.cpp: includes <QWidget> of QtWidgets, which the print layer may not use"
           FILES "src/store/Record.h" "#include <QPainter>"
                 "src/sync/Merge.cpp" "#include <QtNetwork/QNetworkReply>"
                 "src/reports/Page.cpp" "#include <QWidget>")
# A folder must say its layer.
layer_case(unlisted_folder
           FAULTS "src/odd/Thing.cpp: its folder belongs to no layer"
           FILES "src/odd/Thing.cpp" "#include \"store/Record.h\"")

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "The layer check misjudged:\n  ${text}")
endif()
