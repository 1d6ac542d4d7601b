# Fails when a source file includes a header of a layer it may not lean on.
#   cmake -DSOURCE_DIR=<src folder> -P LayerCheck.cmake
# The layers, lowest first: core, render, qt, gui, cli. A file may include its own layer and
# the ones below it. Inside gui, only the application and the main frame know the main frame,
# and a view or panel includes no other view's or panel's header, apart from the child
# widgets it hosts and the shared list widgets.
cmake_policy(VERSION 3.25)
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(qt_include "#include[ \t]*<Q")
set(forbidden_core "${qt_include}|#include[ \t]*\"(render|qt|gui|cli)/")
set(forbidden_render "${qt_include}|#include[ \t]*\"(qt|gui|cli)/")
set(forbidden_qt "#include[ \t]*\"(gui|cli)/")
set(forbidden_cli "#include[ \t]*\"gui/")
set(view_folders matrix treemap diagrams selection ranking)
set(hosted_widgets
    "gui/diagrams/DiagramView.h"        # the selection panel's diagram
    "gui/diagrams/OrderedDiagramView.h" # the ranking panel's strip
    "gui/selection/ReportListCtrl.h"    # list widgets shared by both panels
    "gui/selection/ListSorter.h")

set(violations "")

function(check_layer layer)
    file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
    foreach(file IN LISTS files)
        file(STRINGS "${file}" lines REGEX "${forbidden_${layer}}")
        foreach(line IN LISTS lines)
            list(APPEND violations "${file}: ${line}")
        endforeach()
    endforeach()
    set(violations "${violations}" PARENT_SCOPE)
endfunction()

foreach(layer core render qt cli)
    check_layer(${layer})
endforeach()

file(GLOB_RECURSE gui_files "${SOURCE_DIR}/gui/*.h" "${SOURCE_DIR}/gui/*.cpp")
foreach(file IN LISTS gui_files)
    file(RELATIVE_PATH relative "${SOURCE_DIR}/gui" "${file}")
    string(REGEX MATCH "^[^/]+" folder "${relative}")
    file(STRINGS "${file}" includes REGEX "#include[ \t]*\"gui/")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE ".*\"(gui/[^\"]+)\".*" "\\1" header "${line}")
        if(header STREQUAL "gui/frames/MainFrame.h" AND NOT folder STREQUAL "app"
           AND NOT relative MATCHES "^frames/MainFrame\\.")
            list(APPEND violations "${file}: ${line} (only the application and the main frame)")
        endif()
        string(REGEX MATCH "^gui/([^/]+)/" _ "${header}")
        set(target_folder "${CMAKE_MATCH_1}")
        if(folder IN_LIST view_folders AND target_folder IN_LIST view_folders
           AND NOT target_folder STREQUAL folder AND NOT header IN_LIST hosted_widgets)
            list(APPEND violations "${file}: ${line} (a view reaches another view)")
        endif()
    endforeach()
endforeach()

# One unwrapped line per violation, then the failure.
if(violations)
    foreach(violation IN LISTS violations)
        message(NOTICE "layer violation: ${violation}")
    endforeach()
    list(LENGTH violations count)
    message(FATAL_ERROR "${count} layer violation(s)")
endif()
message(STATUS "Layers: no file includes a header above its layer")
